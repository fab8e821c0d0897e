// Doubts: from the home tile to everybody's doubts, into one doubt's thread, and a comment
// written there reaches the back-end and shows in the thread; a photographed question finds its
// matches and a video answer.
#include <QImage>
#include <QPainter>

#include "tests/journeys/journey_fixture.h"

namespace journeys {
namespace {

constexpr const char* kDoubt = "Why does the equilibrium constant not change when we add a catalyst?";
constexpr const char* kAnswer = "Exactly, the position stays put.";
constexpr const char* kComment = "Thanks that helps";

class DoubtsJourney : public JourneyFixture {
 protected:
  // The wheel turned over the page until `what` is drawn within it.
  void scrollTo(const std::string& what) {
    for (int turn = 0; turn < 15 && !appears(text(what), 500); ++turn) {
      display().wheel(windowRect().center(), -3);
      settle(2'000);
    }
    reveal(text(what));
  }

  // The home strip turned on until the tile is in reach, then clicked.
  void openTile(const std::string& title) {
    for (int turn = 0; turn < 12; ++turn) {
      const auto shown = findAll(text(title));
      if (!shown.empty() && shown.front().reachable && windowRect().contains(shown.front().centre())) {
        clickOn(shown.front());
        return;
      }
      // The tiles run in one row under their heading.
      const auto heading = findAll(text("All Categories"));
      if (heading.empty()) break;
      display().wheel(QPoint(windowRect().center().x(), heading.front().screen.bottom() + 60), -3);
      settle(2'000);
    }
    fail("the \"" + title + "\" tile cannot be reached");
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
  const std::filesystem::path picture = folder() / "question.png";
  QImage page(480, 200, QImage::Format_RGB32);
  page.fill(Qt::white);
  QPainter(&page).drawText(page.rect(), Qt::AlignCenter, "A train covers 120 km in 2 hours. Find its speed.");
  ASSERT_TRUE(page.save(QString::fromStdString(picture.string())));

  signIn();
  waitFor(ofType("Dashboard"));
  openTile("Quick Solutions");
  click(text("Select from gallery"));
  // The desktop's file dialog: the picture's whole path typed into its name field.
  click(nativeOfClass("QFileDialog"));
  type(picture.string());
  key("Return");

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
