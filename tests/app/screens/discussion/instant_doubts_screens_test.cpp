/*
 * Follows a photographed question from the picker through the upload and the matching service to a
 * video answer, with the sample back-end playing the services. A fixed picker supplies the photo,
 * and faults on single paths stand for a failed upload, odd replies and a lost service. The checks
 * cover which page comes up, what each request carried and what is reported when an answer is
 * closed. Time runs on the loop's fake clock, so the viewing time is under the test's control.
 */
#include <gmock/gmock.h>

#include <fstream>

#include "app/blocs/view_answers/view_answer_bloc.h"
#include "app/helpers/page_route.h"
#include "app/screens/instant_doubts/instant_doubts.h"
#include "app/screens/instant_doubts/view_video_answer.h"
#include "app/screens/video_player/general_video_player.h"
#include "app/ui/sheets/image_picker.h"
#include "app/ui/state_views.h"
#include "engine/widgets/widgets.h"
#include "tests/app/screens/profile/profile_fixture.h"

namespace app {
namespace {

using devserver::FaultKind;
using engine::find::byKey;
using engine::find::byType;
using engine::find::text;
using Path = std::filesystem::path;
using namespace std::chrono_literals;

// Answers at once with the path in answer, for the camera as for the gallery, so either button
// leads to the same photo.
class FixedPicker final : public ImagePicker {
 public:
  engine::Future<std::optional<Path>> pickImageFromGallery() override { return engine::Future<std::optional<Path>>::ready(answer); }
  engine::Future<std::optional<Path>> pickImageFromCamera() override { return pickImageFromGallery(); }
  // Empty until pickAPhoto() fills it, which stands for a chooser closed without a picture.
  std::optional<Path> answer;
};

class InstantDoubtsScreensTest : public testing::ProfileFixture {
 protected:
  void SetUp() override {
    ProfileFixture::SetUp();
    // The screen asks for the picker when a source is tapped, so a test may change picker->answer
    // after the page is open.
    ImagePicker::setInstance(picker);
  }
  void TearDown() override {
    ImagePicker::setInstance(nullptr);
    ProfileFixture::TearDown();
  }
  // Writes the file as well as naming it, since the upload needs something to read. Call it before
  // tapping a source.
  void pickAPhoto() {
    picker->answer = dataHome / "question.png";
    std::ofstream(*picker->answer, std::ios::binary) << "\x89PNG\r\n\x1a\n question";
  }
  std::shared_ptr<FixedPicker> picker = std::make_shared<FixedPicker>();
};

TEST_F(InstantDoubtsScreensTest, NoPictureOrAFailedUploadSendsNothingAndTheServicesAnswerPicksThePage) {
  open(std::make_shared<InstantDoubts>("Quick Solutions"));
  ASSERT_TRUE(waitFor("Just upload the question image and get video solutions instantly"));
  // Nothing has been picked yet, so the page says so and stays where it is.
  tester->tap(text("Select from gallery"));
  ASSERT_TRUE(waitFor("No Image selected"));

  pickAPhoto();
  server.faults().set("/api//post/generateTencentPresignedUrl", {FaultKind::Envelope, 500, "Bucket is down"});
  tester->tap(text("Select from gallery"));
  // Waits until the upload address was asked for; without that, the two checks below would pass
  // just because nothing had happened yet.
  ASSERT_TRUE(pumpUntil([&] { return !server.requestsTo("/api//post/generateTencentPresignedUrl").empty(); }));
  EXPECT_FALSE(tester->exists(byType<ViewAnswersListScreen>()));
  EXPECT_TRUE(server.requestsTo("/api/post/doubtnut_ask").empty());
  server.faults().clearAll();

  // The start of a good reply, left open inside the data object. Each case adds its
  // matched_questions and the two closing braces.
  const std::string head = R"({"status": 200, "message": "ok", "data": {"question_id": "q", "ocr_text": "t", "question_image": "")";
  struct Case {
    const char* name;
    devserver::Fault fault;
    bool noMatch;  // the no-match page, else the no-connection view
  };
  // An empty list is a valid reply and gets the no-match page. A match lacking resource_type and a
  // dropped connection both end in the no-connection view, so an unreadable reply is treated like
  // no reply.
  for (const Case& c : {Case{"no matches", {FaultKind::GivenBody, 200, "", head + R"(, "matched_questions": []}})"}, true},
                        Case{"a match without resource_type",
                             {FaultKind::GivenBody, 200, "",
                              head + R"(, "matched_questions": [{"question_id": "a", "ocr_text": "b", "subject": "c", "chapter": "d"}]}})"},
                             false},
                        Case{"the service lost", {FaultKind::Dropped}, false}}) {
    SCOPED_TRACE(c.name);
    server.faults().set("/api/post/doubtnut_ask", c.fault);
    tester->tap(text("Click an image"));
    // Waits for either page, so a wrong one fails in the checks below instead of running into the
    // timeout.
    ASSERT_TRUE(pumpUntil([&] { return tester->exists(byType<NoData>()) || tester->exists(byType<Offline>()); }));
    EXPECT_EQ(tester->exists(byType<NoData>()), c.noMatch);
    EXPECT_EQ(tester->exists(byType<Offline>()), !c.noMatch);
    // Back to the page with the two sources, where the next case taps again.
    tester->pageBack();
    tester->pumpAndSettle();
  }
}

TEST_F(InstantDoubtsScreensTest, AMatchOpensItsAnswerAndClosingReportsTheViewOnce) {
  pickAPhoto();
  open(std::make_shared<InstantDoubts>("Quick Solutions"));
  tester->tap(text("Select from gallery"));
  ASSERT_TRUE(waitFor("Matched Questions"));
  const std::string photo = server.requestsTo("/api/post/doubtnut_ask").back().at("image_url");
  EXPECT_THAT(photo, ::testing::HasSubstr("/bucket/files/")) << "the uploaded photo's public address";
  EXPECT_EQ(tester->count(byType<ViewAnswerListViewItem>()), 2u);

  tester->tap(byKey(engine::ValueKey<std::string>("match-q-5003")));
  ASSERT_TRUE(waitFor("Powered by doubtnut"));
  const auto asked = server.requestsTo("/api/post/doubtnut_view_answer").back();
  // The parent is the question that was asked, the other id the match that was tapped; swapping
  // them would go unnoticed without both checks.
  EXPECT_EQ(asked.at("parent_id"), "q-5001");
  EXPECT_EQ(asked.at("question_id"), "q-5003");
  EXPECT_TRUE(tester->exists(text("Subject - Physics")));

  // Moves the fake clock on by 1.5 seconds while the answer is open; the report must then carry at
  // least 1500, in milliseconds.
  loop.advance(1500ms);
  tester->pump();
  tester->pageBack();
  tester->pumpAndSettle();
  // Leaving the page sends the report, and the count must be exactly one.
  ASSERT_TRUE(pumpUntil([&] { return server.requestsTo("/api/post/doubtnut_update_views").size() == 1u; }));
  const auto report = server.requestsTo("/api/post/doubtnut_update_views").back();
  EXPECT_EQ(report.at("view_id"), "v-9001");
  EXPECT_EQ(report.at("video_time"), "3") << "the headless player never had a position";
  EXPECT_GE(std::stoll(report.at("engage_time")), 1500);
  EXPECT_LT(std::stoll(report.at("engage_time")), 1500 + 60'000) << "the fake clock's time, not the wall's";

  // The two halves of the address are joined as they come, nothing put between.
  server.faults().set("/api/post/doubtnut_view_answer",
                      {FaultKind::GivenBody, 200, "", R"({"status": 200, "message": "ok", "data": {"view_id": "v-9002",
                        "question_id": "q-5003", "ocr_text": "o", "is_answered": 1, "is_text_answered": 0, "subject": "Physics",
                        "chapter": "Speed", "class": "9", "video_language": "en", "answer_id": 7, "answer_video": "q-5003.mp4",
                        "video_url_prefix": "https://cdn.test/answers", "text_solution": ""}})"});
  tester->tap(byKey(engine::ValueKey<std::string>("match-q-5003")));
  ASSERT_TRUE(pumpUntil([&] { return tester->exists(byType<GeneralVideoPlayer>()); }));
  // The prefix ends without a slash and the file name starts without one, so a separator added
  // while joining would show here.
  EXPECT_EQ(dynamic_cast<const GeneralVideoPlayer&>(tester->element(byType<GeneralVideoPlayer>()).view()).url,
            "https://cdn.test/answersq-5003.mp4");

  // An answer the service cannot give.
  tester->pageBack();
  tester->pumpAndSettle();
  // Takes the place of the reply set for this path above.
  server.faults().set("/api/post/doubtnut_view_answer", {FaultKind::Envelope, 500, "Down"});
  tester->tap(byKey(engine::ValueKey<std::string>("match-q-5003")));
  EXPECT_TRUE(waitFor("Answer not found"));
  EXPECT_TRUE(tester->exists(byType<Offline>()));

  // A refusal that is in before the answer page has drawn its first frame still says so.
  tester->pageBack();
  tester->pumpAndSettle();
  // Without this the old notice could still be on the screen and satisfy the last check for the
  // same text.
  tester->pump(3s);  // the earlier notice has gone
  ASSERT_FALSE(shows("Answer not found"));
  // The bloc is read from the list screen, so the event below goes out without a tap and without
  // an answer page being opened.
  auto& answers = tester->element(byType<ViewAnswersListScreen>()).read<ViewAnswerBloc>();
  answers.add(LoadAnswer{"q-5001", "q-5003"});
  // The error state is reached while no answer page exists to hear of the change.
  ASSERT_TRUE(loop.runUntil([&] { return std::holds_alternative<ViewAnswerError>(answers.state()); }));
  // The page's result is not needed, so the future that push() returns is dropped.
  tester->navigator().push(pageRoute(std::make_shared<ViewVideoAnswer>())).ignore();
  tester->pumpAndSettle();
  // A page that reacted to later state changes alone would miss this refusal; it has to look at
  // the state it finds when it starts.
  EXPECT_TRUE(shows("Answer not found"));
  EXPECT_TRUE(tester->exists(byType<Offline>()));
}

}  // namespace
}  // namespace app
