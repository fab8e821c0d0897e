/*
 * Checks a disk cache of pictures against a local server, with the passing of time faked. A test
 * puts a file on the server with serve(), asks for it through load(), and tells a stored copy from
 * a new fetch in two ways: by the text that comes back and by the cache's fetchesSent() count. The
 * fake loop supplies the clock, so a day passes with advance(), and a load makes progress while
 * that loop runs. The cache folder outlives a cache object, so a restart is played by opening a
 * second cache on the same folder.
 */
#include "platform/image_cache/image_cache.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

#include "devserver/dev_server.h"
#include "engine/core/fake_event_loop.h"
#include "platform/http/http_response.h"

namespace platform {
namespace {

namespace fs = std::filesystem;
using devserver::FaultKind;
using testing::HasSubstr;

// A copy younger than this is served without a request; the tests step just under or just over it.
constexpr auto kStale = std::chrono::hours(24);

// The devserver's document host serves files of its data folder, read afresh on each request,
// so a test changes what the "server" has by rewriting a file.
class ImageCacheTest : public testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test name keep test processes that run side by side out of each
    // other's folders.
    root = fs::temp_directory_path() / ("image-cache-" + std::to_string(::getpid()) + "-" +
                                        testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root);
    fs::create_directories(root);
    // A copy, because serve() overwrites files and must not change the data that other tests read.
    fs::copy(BF_DEVSERVER_DATA, root / "data", fs::copy_options::recursive);
    server = std::make_unique<devserver::DevServer>(devserver::DevServerOptions{.dataDir = root / "data"});
    server->start();
  }
  void TearDown() override {
    server->stop();
    fs::remove_all(root);
  }

  ImageCacheOptions options(std::uint64_t maxBytes = 1 << 20) {
    return {.directory = root / "cache", .staleAfter = kStale, .maxBytes = maxBytes};
  }
  void serve(const std::string& name, const std::string& content) {
    // The temporary stream is closed at the end of the statement, so the content is written before
    // the next request. It makes the file but not its folder, so the copied data must have a files
    // folder.
    std::ofstream(root / "data" / "files" / (name + ".json")) << "{\"picture\": \"" << content << "\"}";
  }
  std::string url(const std::string& name) { return server->rootUrl() + "files/" + name; }

  std::string load(ImageCache& cache, const std::string& name) {
    auto future = cache.load(url(name));
    // A failed load makes the future ready too; its error then comes out of get().
    EXPECT_TRUE(loop.runUntil([&] { return future.isReady(); }));
    return future.get();
  }

  engine::FakeEventLoop loop;
  fs::path root;
  std::unique_ptr<devserver::DevServer> server;
};

TEST_F(ImageCacheTest, AFreshCopyIsServedWithoutARequestAlsoAfterARestart) {
  serve("logo", "first");
  {
    ImageCache cache(options());
    EXPECT_THAT(load(cache, "logo"), HasSubstr("first"));
    serve("logo", "second");
    // 23 h 58 min is still under the limit, so the rewritten file goes unnoticed.
    loop.advance(kStale - std::chrono::minutes(2));
    EXPECT_THAT(load(cache, "logo"), HasSubstr("first"));
    EXPECT_EQ(cache.fetchesSent(), 1);
  }
  // A new cache counts its fetches from zero, so 0 below means that the picture came from the
  // folder.
  ImageCache reopened(options());
  EXPECT_EQ(reopened.entriesStored(), 1u);
  EXPECT_THAT(load(reopened, "logo"), HasSubstr("first"));
  EXPECT_EQ(reopened.fetchesSent(), 0);
}

TEST_F(ImageCacheTest, AStaleCopyIsFetchedAgain) {
  ImageCache cache(options());
  serve("logo", "first");
  load(cache, "logo");
  serve("logo", "second");
  loop.advance(kStale + std::chrono::minutes(1));
  EXPECT_THAT(load(cache, "logo"), HasSubstr("second"));
  EXPECT_EQ(cache.fetchesSent(), 2);
  // The new copy is fresh again.
  serve("logo", "third");
  EXPECT_THAT(load(cache, "logo"), HasSubstr("second"));
}

TEST_F(ImageCacheTest, AStaleCopyIsServedWhenTheFetchFails) {
  for (FaultKind kind : {FaultKind::Envelope, FaultKind::Dropped, FaultKind::Truncated}) {
    SCOPED_TRACE(static_cast<int>(kind));
    ImageCache cache(options());
    serve("logo", "first");
    load(cache, "logo");
    loop.advance(kStale + std::chrono::minutes(1));
    // Set after the first load, so that the fault hits the second fetch and not the one that fills
    // the cache. The path is the one in the address, without .json.
    server->faults().set("/files/logo", {.kind = kind, .status = 503});
    EXPECT_THAT(load(cache, "logo"), HasSubstr("first"));
    // One good fetch and one failed one: a failed attempt counts as well.
    EXPECT_EQ(cache.fetchesSent(), 2);
    server->faults().clearAll();
    // The next kind of fault must start without a stored copy.
    fs::remove_all(root / "cache");
  }
}

TEST_F(ImageCacheTest, AClearedFolderIsMadeAgainAndAnUnwritableOneStillShowsThePicture) {
  ImageCache cache(options());
  serve("logo", "first");
  fs::remove_all(root / "cache");
  EXPECT_THAT(load(cache, "logo"), HasSubstr("first"));
  EXPECT_EQ(cache.entriesStored(), 1u);
  EXPECT_THAT(load(cache, "logo"), HasSubstr("first"));
  EXPECT_EQ(cache.fetchesSent(), 1) << "kept in the folder made again";

  fs::remove_all(root / "cache");
  // A plain file now has the folder's name, so the cache can neither write into the folder nor
  // make it again.
  std::ofstream(root / "cache") << "a file where the folder was";
  serve("banner", "shown");
  EXPECT_THAT(load(cache, "banner"), HasSubstr("shown"));
  // The one entry is logo, counted before; banner added none.
  EXPECT_EQ(cache.entriesStored(), 1u) << "shown, not kept";
}

TEST_F(ImageCacheTest, WithoutACopyTheFetchErrorComesThrough) {
  ImageCache cache(options());
  auto missing = cache.load(url("nothing-here"));
  ASSERT_TRUE(loop.runUntil([&] { return missing.isReady(); }));
  try {
    missing.get();
    FAIL() << "a missing picture loaded";
  } catch (const HttpError& e) {
    // An HttpError need not carry a response, so this is checked before the status is read.
    ASSERT_TRUE(e.response());
    EXPECT_EQ(e.response()->status, 404);
  }
  EXPECT_EQ(cache.entriesStored(), 0u);
}

TEST_F(ImageCacheTest, TheLeastRecentlyUsedPictureGoesWhenTheCapIsPassed) {
  for (const char* name : {"a", "b", "c"}) serve(name, std::string(100, name[0]));
  // The wrapping is 15 characters and the content 100, so a picture takes 115 bytes. The cap of
  // 240 holds two of them (230) but not three (345).
  const std::uint64_t one = std::string("{\"picture\": \"\"}").size() + 100;
  ImageCache cache(options(2 * one + 10));
  load(cache, "a");
  // The steps give the uses different times: b at 1 s, a again at 2 s, c at 3 s. So b is the
  // oldest when c needs room.
  loop.advance(std::chrono::seconds(1));
  load(cache, "b");
  loop.advance(std::chrono::seconds(1));
  load(cache, "a");  // a is now the more recently used
  loop.advance(std::chrono::seconds(1));
  load(cache, "c");
  EXPECT_EQ(cache.entriesStored(), 2u);
  EXPECT_LE(cache.bytesStored(), 2 * one + 10);
  EXPECT_EQ(cache.fetchesSent(), 3);

  load(cache, "a");
  EXPECT_EQ(cache.fetchesSent(), 3);  // still there
  // Bringing b back passes the cap again, so another picture goes and two remain.
  load(cache, "b");
  EXPECT_EQ(cache.fetchesSent(), 4);  // evicted, fetched again
  // What the index says is what the folder holds, after a restart too.
  ImageCache reopened(options(2 * one + 10));
  EXPECT_EQ(reopened.entriesStored(), 2u);
}

TEST_F(ImageCacheTest, OverlappingRequestsForOneAddressShareOneFetch) {
  ImageCache cache(options());
  serve("logo", "first");
  auto one = cache.load(url("logo"));
  // Asked before the loop runs, so the first load is still under way.
  auto two = cache.load(url("logo"));
  ASSERT_TRUE(loop.runUntil([&] { return one.isReady() && two.isReady(); }));
  EXPECT_EQ(one.get(), two.get());
  EXPECT_EQ(cache.fetchesSent(), 1);

  // Failures reach every waiter.
  server->faults().set("/files/other", {.kind = FaultKind::Envelope, .status = 500});
  // Nothing is stored for this address, so there is no older copy to serve in place of the error.
  auto three = cache.load(url("other"));
  auto four = cache.load(url("other"));
  ASSERT_TRUE(loop.runUntil([&] { return three.isReady() && four.isReady(); }));
  EXPECT_THROW(three.get(), HttpError);
  EXPECT_THROW(four.get(), HttpError);
  // One for logo and one for the two failing loads together.
  EXPECT_EQ(cache.fetchesSent(), 2);
}

}  // namespace
}  // namespace platform
