// Doubts: from the home tile to everybody's doubts, into one doubt's thread, and a comment
// written there reaches the back-end and shows in the thread; a photographed question finds its
// matches and a video answer.
#include <QImage>
#include <QPainter>

#include "tests/journeys/home_strip.h"

namespace journeys {
namespace {

constexpr const char* kDoubt = "Why does the equilibrium constant not change when we add a catalyst?";
constexpr const char* kAnswer = "Exactly, the position stays put.";
constexpr const char* kComment = "Thanks that helps";

class DoubtsJourney : public HomeStripJourney {
 protected:
  // The wheel turned over the page until `what` is drawn within it.
  void scrollTo(const std::string& what) {
    for (int turn = 0; turn < 15 && !appears(text(what), 500); ++turn) {
      display().wheel(windowRect().center(), -3);
      settle(2'000);
    }
    reveal(text(what));
  }
};

TEST_F(DoubtsJourney, AStudentReadsADoubtsThreadAndAddsAComment) {
  signIn();
  waitFor(ofType("Dashboard"));
  openTile("Discussions");
  waitFor(text("Which chapters carry the most marks in the board paper?"));
  EXPECT_FALSE(findAll(ofType("DoubtsCard")).empty());
  shot("doubts");

  click(text(kDoubt));
  waitFor(withKey("write-comment"));
  // The last comment lies under the pictures: the student scrolls down to it.
  scrollTo(kAnswer);
  shot("thread");

  click(withKey("write-comment"));
  click(withKey("comment-text"));
  type(kComment);
  click(withKey("add-comment"));
  scrollTo(kComment);
  shot("commented");
  const json sent = requestsTo("/api/doubt/add_doubt_comment");
  ASSERT_FALSE(sent.empty());
  EXPECT_EQ(sent.back().value("comment", ""), kComment);
  EXPECT_EQ(sent.back().value("doubt_id", ""), "9001");
  EXPECT_EQ(sent.back().value("user_id", ""), "101");
  EXPECT_EQ(sent.back().value("image_url", "?"), "");

  // Back on the list, which still shows everybody's doubts.
  key("Escape");
  waitFor(text(kDoubt));
}

TEST_F(DoubtsJourney, AStudentSendsAQuestionsPictureAndWatchesAMatchsVideoAnswer) {
  // In the student's pictures folder, where the picture dialog opens.
  const std::filesystem::path picture = homeFolder() / "Pictures" / "question.png";
  std::filesystem::create_directories(picture.parent_path());
  QImage page(480, 200, QImage::Format_RGB32);
  page.fill(Qt::white);
  // Dark strokes where the question's lines would be (no fonts: the test has no application).
  QPainter pen(&page);
  for (int line = 0; line < 3; ++line) pen.fillRect(40, 50 + line * 40, 400 - line * 90, 12, Qt::black);
  pen.end();
  ASSERT_TRUE(page.save(QString::fromStdString(picture.string())));

  signIn();
  waitFor(ofType("Dashboard"));
  openTile("Quick Solutions");
  click(text("Select from gallery"));
  // The desktop's file dialog takes the keyboard: the picture's name typed, then Return (a first
  // one may only take the completion offered).
  waitFor(nativeOfClass("QFileDialog"));
  settle();
  type(picture.filename().string());
  for (int press = 0; press < 2 && !findAll(nativeOfClass("QFileDialog")).empty(); ++press) {
    key("Return");
    settle();
  }

  const std::string match = "A car covers 90 km in 1.5 hours. Find its speed.";
  waitFor(text("Matched Questions"));
  waitFor(text(match));
  shot("matches");
  const json asked = requestsTo("/api/post/doubtnut_ask");
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_NE(asked[0].value("image_url", ""), "") << "the question was asked without the uploaded picture";

  click(text(match));
  waitFor(text("Powered by doubtnut"));
  const Shown video = waitFor(ofType("VideoPlayer"));
  waitForPictureChange(video.screen, "the answer's picture");
  shot("answer");
  const json viewed = requestsTo("/api/post/doubtnut_view_answer");
  ASSERT_EQ(viewed.size(), 1u);
  EXPECT_EQ(viewed[0].value("parent_id", ""), "q-5001");
  EXPECT_EQ(viewed[0].value("question_id", ""), "q-5002");

  // Leaving the answer reports the view once.
  key("Escape");
  waitFor(text(match));
  ASSERT_TRUE(pollUntil([&] { return !requestsTo("/api/post/doubtnut_update_views").empty(); })) << "leaving sent no view report";
  const json reported = requestsTo("/api/post/doubtnut_update_views");
  EXPECT_EQ(reported.size(), 1u);
  EXPECT_NE(reported[0].value("engage_time", ""), "");
}

}  // namespace
}  // namespace journeys
