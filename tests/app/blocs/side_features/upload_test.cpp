/*
 * Uploads files through the app's helper to the devserver's bucket and checks both the result and
 * what the user and the log get to see. An upload first asks the server for a presigned address,
 * then puts the file there, and its future yields the public address or throws. Each of those
 * steps is made to fail in turn by a fault on its path. The helper needs a screen's context to
 * show its messages, so the fixture keeps a small page alive for the length of a test. The
 * large-file test goes below the helper and streams to a sink server of its own.
 */
#include "app/helpers/bucket_file_upload_helper.h"

#include <gmock/gmock.h>
#include <sys/resource.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "app/api/bucket_upload.h"
#include "app/firebase/chat_file_upload.h"
#include "app/helpers/ui_helper_dialogs.h"
#include "engine/testing/view_tester.h"
#include "engine/nav/application.h"
#include "engine/widgets/widgets.h"
#include "platform/http/http_client.h"
#include "tests/app/blocs/authentication/sign_in_fixture.h"
#include "tests/platform/http/sink_server.h"

namespace app {
namespace {

using devserver::Fault;
using devserver::FaultKind;
using ::testing::HasSubstr;

// The most the process has held in memory so far.
long peakResidentKb() {
  rusage usage{};
  ::getrusage(RUSAGE_SELF, &usage);
  // This is a high-water mark that does not fall when memory is released, so a reading is useful
  // only as a difference from an earlier one. On Linux it is in kilobytes.
  return usage.ru_maxrss;
}

// Uploads from a screen of the app against the devserver's bucket.
class UploadTest : public testing::SignInFixture {
 protected:
  void SetUp() override {
    SignInFixture::SetUp();
    tester = std::make_unique<engine::ViewTester>(loop);
    // The builder hands out the context when the page is built, so upload() can be used only after
    // this pump; before it screenContext is null.
    tester->pumpView(engine::Application({.home = engine::Builder([this](engine::BuildContext& context) -> engine::ViewRef {
                                            screenContext = &context;
                                            return engine::Scaffold({.body = engine::Text("page")});
                                          })}));
    file = dataHome / "card.jpg";
    // The length is given outright: two bytes that are not text plus 14 characters make 16. The
    // read-back test compares against the same 16 bytes.
    std::ofstream(file, std::ios::binary) << std::string("\xFF\xD8 picture bytes", 16);
  }
  void TearDown() override {
    // The tester was built on the fixture's loop, so it goes before the fixture is taken down.
    tester.reset();
    SignInFixture::TearDown();
  }

  engine::Future<std::string> upload(std::filesystem::path path, Mime kind = Mime::image) {
    return BucketFileUploadHelper::uploadFile(*screenContext, std::move(path), kind);
  }

  // Runs the loop until the upload has ended, then returns the text of the exception. A success
  // comes back as "succeeded", so an upload that should have failed shows up as a mismatch of
  // texts.
  std::string failureText(engine::Future<std::string> future) {
    EXPECT_TRUE(loop.runUntil([&] { return future.isReady(); }));
    try {
      future.get();
    } catch (const std::exception& e) {
      return e.what();
    }
    return "succeeded";
  }

  std::unique_ptr<engine::ViewTester> tester;
  engine::BuildContext* screenContext = nullptr;
  std::filesystem::path file;
};

TEST_F(UploadTest, TheUploadedFileReadsBackFromItsPublicAddress) {
  const std::string address = wait(upload(file));
  EXPECT_THAT(address, HasSubstr("/bucket/files/"));
  EXPECT_THAT(address, ::testing::EndsWith(".jpg"));
  // Fetches the address with a plain request, apart from the upload helper, so the test proves
  // that the bytes really arrived and are served.
  platform::HttpRequest read;
  read.url = address;
  auto reply = wait(platform::HttpClient::shared().send(std::move(read)));
  EXPECT_EQ(reply.body, std::string("\xFF\xD8 picture bytes", 16));
  EXPECT_TRUE(anyLogContains("Upload successful. Final URL: " + address));
}

TEST_F(UploadTest, TwoUploadsOfOneNameNeverShareAPath) {
  // Equal arguments must still give different paths, or a second upload of the same name would
  // replace the first one's file.
  EXPECT_NE(BucketFileUploadHelper::objectPath("a.jpg", ""), BucketFileUploadHelper::objectPath("a.jpg", ""));
  EXPECT_THAT(BucketFileUploadHelper::objectPath("a.jpg", "brightfen/"), ::testing::StartsWith("brightfen/"));
}

TEST_F(UploadTest, TheExtensionIsAShortAlphanumericEndOfTheName) {
  // What follows the last dot counts only if it is short and made of letters and digits; otherwise
  // the answer is "bin". A dot in a directory does not count, as in "/tmp/dir.d/noext", and
  // neither does a part with a slash or a blank. Eleven characters are too many. The letter case
  // is kept.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"photo.jpg", "jpg"},        {"answers.v2.json", "json"}, {"/tmp/dir.d/noext", "bin"},
      {"trailing.", "bin"},        {"evil.j/../x", "bin"},      {"a.jp g", "bin"},
      {"long.abcdefghijk", "bin"}, {"Voice.M4A", "M4A"},
  };
  for (const auto& [name, extension] : cases) EXPECT_EQ(BucketFileUploadHelper::extensionOf(name), extension) << name;
}

TEST_F(UploadTest, OnlyA2xxPutIsSuccessAndEveryFailureIsShownAndPassedOn) {
  struct Case {
    std::string path;
    Fault fault;
    std::string failure;
  };
  // 399 lies outside 2xx and must fail just as 403 does. The last case is a reply with status 200
  // that brings no address, so the status by itself does not let the upload go on. The doubled
  // slash belongs to the path as requested, and the fault has to match it.
  const std::vector<Case> cases = {
      {"/bucket/put", {.kind = FaultKind::Envelope, .status = 399}, "Upload failed with status code: 399"},
      {"/bucket/put", {.kind = FaultKind::Envelope, .status = 403}, "Upload failed with status code: 403"},
      {"/api//post/generateTencentPresignedUrl", {.kind = FaultKind::Envelope, .status = 500, .message = "No bucket"}, "No bucket"},
      {"/api//post/generateTencentPresignedUrl", {.kind = FaultKind::Envelope, .status = 200}, "No presigned upload address"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.failure);
    server.faults().clearAll();
    server.faults().set(c.path, c.fault);
    // Without this the log line of the previous case would satisfy the check below.
    logs.clear();
    EXPECT_THAT(failureText(upload(file)), HasSubstr(c.failure));
    tester->pump();
    EXPECT_TRUE(tester->exists(engine::find::text("Encountered unexpected error. ")));
    EXPECT_TRUE(anyLogContains("Error while uploading file: "));
    // Lets three seconds pass so that the message of this case is not mistaken for the next one's.
    tester->pump(std::chrono::seconds(3));
  }
  server.faults().clearAll();
  // No fault is set here: the file itself is absent, and the failure must name it.
  EXPECT_THAT(failureText(upload(dataHome / "missing.jpg")), HasSubstr("missing.jpg"));
}

// A file the bucket would not take is refused before anything is sent, with its reason shown
// in place of the generic message.
TEST_F(UploadTest, AnEmptyOrTooLargeFileIsRefusedBeforeAnythingIsSent) {
  const auto empty = dataHome / "empty.pdf";
  std::ofstream(empty).close();
  auto sized = [&](const char* name, std::uintmax_t size) {
    const auto path = dataHome / name;
    std::ofstream(path) << "%PDF";
    std::filesystem::resize_file(path, size);  // sparse: the disk holds almost none of it
    return path;
  };
  // 100 << 20 is 104857600 bytes, so this file is one byte over the limit and is the smallest size
  // refused. The file at the end of the test has exactly the limit and gets no refusal.
  const auto tooLarge = sized("large.pdf", (100ull << 20) + 1);
  const std::pair<std::filesystem::path, std::string> cases[] = {
      {empty, "The file is empty"},
      {tooLarge, "The file is larger than 100 MB, the most that can be uploaded"},
  };
  for (const auto& [path, refusal] : cases) {
    SCOPED_TRACE(refusal);
    EXPECT_EQ(failureText(upload(path, Mime::pdf)), refusal);
    tester->pump();
    EXPECT_TRUE(tester->exists(engine::find::text(refusal)));
    EXPECT_FALSE(tester->exists(engine::find::text("Encountered unexpected error. ")));
    tester->pump(std::chrono::seconds(3));
  }
  // Even the request for a presigned address must not go out, which shows that the size is checked
  // first.
  EXPECT_TRUE(server.requestsTo("/api//post/generateTencentPresignedUrl").empty()) << "nothing was asked for";
  EXPECT_FALSE(BucketFileUploadHelper::refusalOf(sized("limit.pdf", 100ull << 20))) << "the limit itself is taken";
}

// A big file goes from the disk as it is sent: the loop runs (and hears how far it has come)
// while it goes, and the process never holds the file.
TEST_F(UploadTest, ALargeFileGoesFromTheDiskWhileTheLoopRuns) {
  // 256 MB, four times the 64 MB of growth allowed at the end, so holding the whole file in memory
  // even once would fail the test.
  constexpr std::uint64_t kSize = 256ull << 20;
  const auto sheet = dataHome / "sheet.pdf";
  std::ofstream(sheet, std::ios::binary) << "%PDF-first bytes";
  std::filesystem::resize_file(sheet, kSize);
  testing_support::SinkServer bucket;
  // Read before the upload starts, since the peak covers the whole life of the process and earlier
  // tests have already raised it.
  const long before = peakResidentKb();
  std::vector<platform::HttpProgress> reports;
  auto uploading = uploadFileReporting(bucket.url("/bucket/put"), sheet, "http://bucket/files/sheet.pdf", "application/pdf", true,
                                       [&](platform::HttpProgress sent) { reports.push_back(sent); });
  // Also stops when the upload ends, so one that sends no reports fails on the next check instead
  // of using up the wait.
  ASSERT_TRUE(loop.runUntil([&] { return !reports.empty() || uploading.isReady(); }));
  EXPECT_FALSE(uploading.isReady()) << "the loop heard of the upload while it went";
  EXPECT_EQ(wait(std::move(uploading)), "http://bucket/files/sheet.pdf");
  EXPECT_GE(reports.size(), 90u) << "a report for each hundredth";
  const auto received = bucket.received();
  ASSERT_EQ(received.size(), 1u);
  EXPECT_EQ(received[0].bodyBytes, kSize);
  EXPECT_EQ(received[0].first, "%PDF-first bytes");
  EXPECT_LT(peakResidentKb() - before, 64l << 10) << "KB the process grew by";
}

TEST_F(UploadTest, AnIdentityDocumentsAddressStaysOutOfTheLog) {
  // An ordinary upload logs its final address, as the first upload test shows; this option must
  // keep it out of every log line.
  const std::string address = wait(BucketFileUploadHelper::uploadFile(*screenContext, file, Mime::image, {.privateAddress = true}));
  EXPECT_FALSE(anyLogContains(address));
}

TEST_F(UploadTest, ChatFilesGoThroughTheHelperOnceInstalled) {
  BucketFileUploadHelper::installAsChatUpload();
  EXPECT_THAT(wait(uploadChatFile(*screenContext, file, ChatFileKind::image)), HasSubstr("/bucket/files/"));
  // Takes the helper out again, so the installed upload does not carry over into later tests.
  installChatFileUpload({});
}

TEST_F(UploadTest, TheKindsCarryTheirContentTypes) {
  EXPECT_EQ(contentTypeOf(Mime::audio), "audio/*");
  EXPECT_EQ(contentTypeOf(Mime::image), "image/*");
  // JSON files are sent under the text type, not under application/json.
  EXPECT_EQ(contentTypeOf(Mime::json), "text/*");
  EXPECT_EQ(contentTypeOf(Mime::pdf), "application/pdf");
  EXPECT_EQ(toString(Mime::pdf), "Mime.pdf");
}

}  // namespace
}  // namespace app
