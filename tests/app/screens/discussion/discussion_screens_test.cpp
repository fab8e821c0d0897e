/*
 * Plays through the doubt list, a doubt's thread, the new-doubt form and the doubt buddy page
 * against the sample back-end. The tests open a screen, act on it by widget key or text, and then
 * compare both what is drawn and what the server received. Refusals are staged by setting a fault
 * on a path before the action that calls it. Because replies arrive over the loop, checks that
 * depend on one wait with waitFor() or pumpUntil() first.
 */
#include <gmock/gmock.h>

#include "app/screens/discussion/add_comments.h"
#include "app/screens/discussion/add_discusstion.h"
#include "app/screens/discussion/discussion.h"
#include "app/screens/discussion/doubt_buddy.h"
#include "app/storage/local_repo.h"
#include "app/ui/web/my_web_view.h"
#include "app/ui/sheets/image_picker.h"
#include "app/ui/state_views.h"
#include <fstream>
#include "engine/widgets/widgets.h"
#include "tests/app/screens/profile/profile_fixture.h"

namespace app {
namespace {

using devserver::FaultKind;
using engine::find::byKey;
using engine::find::byType;
using engine::find::text;
using ::testing::HasSubstr;

engine::Key key(const std::string& name) { return engine::ValueKey<std::string>(name); }

// Stands in for the system's picture chooser: the future is ready at once with whatever path the
// test put in answer. Just the gallery is overridden, the one source these tests choose.
class OnePicture final : public ImagePicker {
 public:
  engine::Future<std::optional<std::filesystem::path>> pickImageFromGallery() override {
    return engine::Future<std::optional<std::filesystem::path>>::ready(answer);
  }
  std::optional<std::filesystem::path> answer;
};

class DiscussionScreensTest : public testing::ProfileFixture {
 protected:
  void TearDown() override {
    // The instance is shared by the whole process. Clearing it also after tests that set none does
    // no harm and keeps a picker from leaking into the next one.
    ImagePicker::setInstance(nullptr);
    ProfileFixture::TearDown();
  }
  // Leaves the list loaded, which the tests that tap a doubt or the add button rely on. A failed
  // ASSERT returns from this helper but does not stop the test.
  void openEverybodys() {
    open(std::make_shared<Discussion>(DiscussionOptions{.title = "Discussions", .myDoubts = false, .courseId = "-1"}));
    ASSERT_TRUE(waitFor("Which chapters carry the most marks in the board paper?"));
  }
  // The fields of the newest request to the path. back() on an empty list is undefined, so call
  // this once a request is known to have arrived.
  std::map<std::string, std::string> lastSent(const std::string& path) { return server.requestsTo(path).back(); }
};

TEST_F(DiscussionScreensTest, EverybodysDoubtsCarryADeleteButtonOnlyOnTheStudentsOwn) {
  openEverybodys();
  EXPECT_EQ(tester->count(byType<DoubtsCard>()), 4u);
  // Comparing the two booleans checks both ways: 9002 and 9003 must have the button, 9001 and 9004
  // must not.
  for (const char* id : {"9001", "9002", "9003", "9004"})
    EXPECT_EQ(tester->exists(byKey(key(std::string("delete-doubt-") + id))), id == std::string("9002") || id == std::string("9003")) << id;
  // With myDoubts off, the user id sent is -1 instead of the signed-in student's 101.
  EXPECT_EQ(lastSent("/api/doubt/get_doubt_list").at("user_id"), "-1");
  EXPECT_TRUE(shows("Academic Desk")) << "a teacher's chip";

  // Her own doubt goes and the list is asked for again.
  tester->tap(byKey(key("delete-doubt-9002")));
  EXPECT_TRUE(pumpUntil([&] { return tester->count(byType<DoubtsCard>()) == 3u; }));
  // One tap leads to one removal request, even though the list is fetched again afterwards.
  EXPECT_EQ(server.requestsTo("/api/doubt/remove_doubt").size(), 1u);
}

TEST_F(DiscussionScreensTest, MyDoubtsAskForTheStoredStudentAndAFailureShowsItsText) {
  // Set before open(), because the screen asks for its list as soon as it is shown.
  server.faults().set("/api/doubt/get_doubt_list", {FaultKind::Envelope, 500, "Doubts are resting"});
  open(std::make_shared<Discussion>(DiscussionOptions{.title = "My Doubts", .myDoubts = true, .courseId = "14"}));
  // The text on the screen is the message from the server's reply, not a fixed one of the app.
  ASSERT_TRUE(waitFor("Doubts are resting"));
  EXPECT_EQ(lastSent("/api/doubt/get_doubt_list").at("user_id"), "101");
  EXPECT_EQ(lastSent("/api/doubt/get_doubt_list").at("course_id"), "14");
}

TEST_F(DiscussionScreensTest, TheThreadShowsItsCommentsAndTakesANewOne) {
  openEverybodys();
  tester->tap(byKey(key("doubt-9001")));
  ASSERT_TRUE(waitFor("Exactly, the position stays put."));
  EXPECT_EQ(tester->count(byType<AddDoubtCommentCard>()), 3u);
  for (const char* id : {"7001", "7002", "7003"})
    EXPECT_EQ(tester->exists(byKey(key(std::string("delete-comment-") + id))), id == std::string("7002")) << "only Asha's comment";

  tester->tap(byKey(key("write-comment")));
  tester->pumpAndSettle();
  // The first tap comes with nothing typed. The form refuses it by itself, so one pump is enough
  // and no request may reach the server.
  tester->tap(byKey(key("add-comment")));
  tester->pump();
  EXPECT_TRUE(shows("message cannot be empty"));
  EXPECT_TRUE(server.requestsTo("/api/doubt/add_doubt_comment").empty());

  tester->enterText(byKey(key("comment-text")), "Got it, thanks!");
  tester->tap(byKey(key("add-comment")));
  // Three comments were counted above; the fourth card is the new one.
  ASSERT_TRUE(pumpUntil([&] { return tester->count(byType<AddDoubtCommentCard>()) == 4u; }));
  const auto sent = lastSent("/api/doubt/add_doubt_comment");
  // at() throws when a field is missing, so these checks also show that each field was sent, the
  // picture's included.
  EXPECT_EQ(sent.at("image_url"), "");
  EXPECT_EQ(sent.at("doubt_id"), "9001");
  EXPECT_EQ(sent.at("user_id"), "101");
  EXPECT_TRUE(shows("Got it, thanks!"));
}

TEST_F(DiscussionScreensTest, TheFormPreselectsTheLastExamAndTheFirstTeacherAndKeepsARefusedText) {
  openEverybodys();
  tester->tap(byKey(key("add-discussion")));
  ASSERT_TRUE(waitFor("Select Teacher"));
  // The exams and the teachers both have to be in before posting, since the ids checked at the end
  // come from these preselected entries.
  ASSERT_TRUE(pumpUntil([&] { return shows("Board Exams") && shows("Academic Desk"); }));
  EXPECT_EQ(lastSent("/api/get/getteacherbycourse").at("courseid"), "-1");

  tester->tap(text("Post"));
  tester->pump();
  EXPECT_TRUE(shows("Message cannot be empty"));

  server.faults().set("/api/doubt/add_doubt", {FaultKind::Envelope, 500, "Posting is down"});
  tester->enterText(byKey(key("doubt-text")), "What is Avogadro's number?");
  tester->tap(text("Post"));
  // The request has reached the server here, but its refusal may not be back yet; pumpAndSettle()
  // gives the form time to react.
  ASSERT_TRUE(pumpUntil([&] { return server.requestsTo("/api/doubt/add_doubt").size() == 1u; }));
  tester->pumpAndSettle();
  EXPECT_TRUE(shows("What is Avogadro's number?")) << "a refused post keeps the text";

  server.faults().clearAll();
  // Posted again without typing, so what goes out is the text the form kept.
  tester->tap(text("Post"));
  ASSERT_TRUE(pumpUntil([&] { return !shows("What is Avogadro's number?"); })) << "cleared once accepted";
  // The second request, the accepted one. The test picked neither exam nor teacher, so 33 and 500
  // are the form's own choice.
  const auto sent = lastSent("/api/doubt/add_doubt");
  EXPECT_EQ(sent.at("exam_id"), "33");
  EXPECT_EQ(sent.at("teacher_id"), "500");
  EXPECT_EQ(sent.at("teacher_name"), "Academic Desk");
  EXPECT_EQ(sent.at("course_id"), "-1");
  EXPECT_EQ(sent.at("image_url"), "");
}

TEST_F(DiscussionScreensTest, AFailedPictureUploadClosesTheWaitSendsNothingAndKeepsTheText) {
  auto picker = std::make_shared<OnePicture>();
  picker->answer = dataHome / "doubt.png";
  // The temporary stream closes at the end of the statement, so the file is complete before it is
  // picked. After the PNG signature comes plain text, so the test does not depend on a picture
  // that can be decoded.
  std::ofstream(*picker->answer, std::ios::binary) << "\x89PNG\r\n\x1a\n doubt";
  ImagePicker::setInstance(picker);
  // The new-doubt form and the thread's comment sheet: each with its own picture, text and send.
  struct Case {
    const char* name;
    // Goes from the doubt list to the place where the text is written. An ASSERT inside returns
    // from the lambda alone.
    std::function<void()> open;
    // The keys of the button that adds a picture and of the text field.
    const char *picture, *field;
    engine::Finder send;
    const char* path;
  };
  const Case cases[] = {
      {"the new-doubt form",
       [&] {
         tester->tap(byKey(key("add-discussion")));
         ASSERT_TRUE(waitFor("Select Teacher"));
       },
       "add-picture", "doubt-text", text("Post"), "/api/doubt/add_doubt"},
      {"the comment sheet",
       [&] {
         tester->tap(byKey(key("doubt-9001")));
         ASSERT_TRUE(waitFor("Exactly, the position stays put."));
         tester->tap(byKey(key("write-comment")));
         tester->pumpAndSettle();
       },
       "attachment", "comment-text", byKey(key("add-comment")), "/api/doubt/add_doubt_comment"}};
  openEverybodys();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Lifts the upload fault left by the previous case.
    server.faults().clearAll();
    c.open();
    tester->tap(byKey(key(c.picture)));
    tester->pumpAndSettle();
    tester->tap(text("Choose from gallery"));
    ASSERT_TRUE(pumpUntil([&] { return tester->exists(byKey(key("remove-picture"))); })) << "the picture is shown";

    // The server's record runs on across both cases. Without this count the second case would find
    // the first one's request and not wait for its own.
    const std::size_t asked = server.requestsTo("/api//post/generateTencentPresignedUrl").size();
    server.faults().set("/api//post/generateTencentPresignedUrl", {FaultKind::Envelope, 500, "Bucket is down"});
    tester->enterText(byKey(key(c.field)), "See the picture");
    tester->tap(c.send);
    ASSERT_TRUE(pumpUntil([&] { return server.requestsTo("/api//post/generateTencentPresignedUrl").size() > asked; }));
    // The refusal comes back through the HTTP worker: on a busy machine after the frame settles.
    EXPECT_TRUE(pumpUntil([&] { return !shows("Please wait..."); })) << "the wait closes";
    EXPECT_TRUE(shows("See the picture"));
    EXPECT_TRUE(tester->exists(byKey(key("remove-picture"))));
    // The upload comes before the post, so when it fails the post itself must not go out.
    EXPECT_TRUE(server.requestsTo(c.path).empty());
    // Back to the list for the next case.
    for (int back = 0; back < 4 && !tester->exists(byKey(key("add-discussion"))); ++back) {
      tester->pageBack();
      tester->pumpAndSettle();
    }
  }
}

TEST_F(DiscussionScreensTest, TheDoubtBuddyTabOpensTheConfiguredPageWithoutItsOwnBar) {
  // Starts from the served configuration and changes one address, so the other settings stay as
  // they were.
  auto configuration = wait(NetworkHelper().getConfiguration());
  configuration.basicRemoteConfig.DOUBT_BUDDY_URL = "https://buddy.brightfen.test/ask";
  storage::LocalRepo().setConfiguration(configuration);
  // The write has to finish before the page is opened, or it could still read the old address.
  wait(storage::LocalRepo::settle());
  open(std::make_shared<DoubtBuddy>());
  ASSERT_TRUE(pumpUntil([&] { return tester->exists(byType<MyWebView>()); }));
  // A cast to a reference throws if the view is of another type, so the lines below cannot read a
  // wrong object.
  const auto& page = dynamic_cast<const MyWebView&>(tester->element(byType<MyWebView>()).view());
  EXPECT_EQ(page.url, "https://buddy.brightfen.test/ask");
  EXPECT_FALSE(page.showAppBar);
}

}  // namespace
}  // namespace app
