/*
 * Checks how the player view's watermark label looks and moves, on a loop whose time the tests
 * advance by hand. Each test builds a sized view through viewSized(); most put in their own random
 * source, then advance the loop and look at the label's position. One move takes two draws, x
 * first and then y, so a count of draws tells how many moves there were, and no draws means no
 * move.
 */
#include <QLabel>

#include "tests/host/ksplayer/ks_player_harness.h"

namespace host::testing {
namespace {

using namespace std::chrono_literals;
using engine::EncodableMap;

class WatermarkTest : public KSPlayerTest {
 protected:
  // A view without an item: the watermark does not need one.
  std::unique_ptr<KSPLayerView> viewSized(int width, int height, EncodableMap params) {
    auto view = makeView(std::move(params));
    view->widget()->resize(width, height);
    view->widget()->show();
    return view;
  }
  QLabel& label(KSPLayerView& view) { return *view.playerView()->watermarkLabel(); }
};

TEST_F(WatermarkTest, IsATranslucentBoldLabelAtTheOrigin) {
  auto view = viewSized(400, 300, {{"watermark", "9876543210"}, {"delay", "2.5"}});
  QLabel& mark = label(*view);
  EXPECT_EQ(mark.text(), "9876543210");
  EXPECT_EQ(mark.parentWidget(), view->playerView()->controlsLayer());
  EXPECT_TRUE(mark.font().bold());
  EXPECT_EQ(mark.font().pointSize(), 12);
  // Alpha 51 of 255 is one fifth opacity, for the white ground and the black text alike.
  EXPECT_EQ(mark.palette().color(QPalette::Window), QColor(255, 255, 255, 51));
  EXPECT_EQ(mark.palette().color(QPalette::WindowText), QColor(0, 0, 0, 51));
  EXPECT_EQ(mark.size(), mark.sizeHint());
  EXPECT_EQ(mark.pos(), QPoint(0, 0));
  EXPECT_TRUE(mark.isVisible());
}

TEST_F(WatermarkTest, JumpsEveryDelayToTheDrawnPlace) {
  auto view = viewSized(400, 300, {{"watermark", "9876543210"}, {"delay", "2.5"}});
  QLabel& mark = label(*view);
  // The top left corner may go this far; beyond it the label's right or bottom edge would leave
  // the layer.
  const QSize room = view->playerView()->controlsLayer()->size() - mark.size();
  std::vector<std::pair<int, int>> ranges;
  int draws = 0;
  view->playerView()->setRandomSource([&](int low, int high) {
    ranges.emplace_back(low, high);
    // The count goes up before the test, so the first draw is number 1, odd, and answers x; the
    // second is even and answers y.
    return ++draws % 2 ? high : low + 7;  // x at the far edge, y near the top
  });

  loop_.advance(2499ms);
  EXPECT_EQ(mark.pos(), QPoint(0, 0));  // not at once
  loop_.advance(1ms);
  EXPECT_EQ(mark.pos(), QPoint(room.width(), 7));
  EXPECT_EQ(ranges, (std::vector<std::pair<int, int>>{{0, room.width()}, {0, room.height()}}));
  loop_.advance(2500ms);
  EXPECT_EQ(draws, 4);
  // Ten more delays of 2.5 s make ten moves and twenty draws, on top of the four so far.
  loop_.advance(25s);
  EXPECT_EQ(draws, 24);
}

TEST_F(WatermarkTest, StaysInsideTheControlsLayerWithTheSystemRandomSource) {
  auto view = viewSized(240, 160, {{"watermark", "98765"}});
  QLabel& mark = label(*view);
  const QRect bounds = view->playerView()->controlsLayer()->rect();
  std::set<std::pair<int, int>> places;
  for (int step = 0; step < 50; ++step) {
    loop_.advance(2s);  // the view's own delay
    EXPECT_TRUE(bounds.contains(mark.geometry())) << mark.geometry().x() << "," << mark.geometry().y();
    places.insert({mark.x(), mark.y()});
  }
  // Random places may repeat, so fifty moves have to give no more than eleven different ones.
  EXPECT_GT(places.size(), 10u);
}

TEST_F(WatermarkTest, EmptyTextStillMoves) {
  auto view = viewSized(400, 300, {});
  // The top of both ranges is the far corner, so the move can't end on the origin by chance.
  view->playerView()->setRandomSource([](int, int high) { return high; });
  loop_.advance(2s);
  EXPECT_NE(label(*view).pos(), QPoint(0, 0));
}

TEST_F(WatermarkTest, NeverMovesWhenItDoesNotFit) {
  // Narrower than the label; then lower than it. Growing later does not bring the movement back.
  for (QSize area : {QSize(20, 300), QSize(400, 8)}) {
    auto view = viewSized(area.width(), area.height(), {{"watermark", "9876543210"}});
    int draws = 0;
    view->playerView()->setRandomSource([&](int, int high) { return ++draws, high; });
    loop_.advance(2s);
    // The first delay has already passed without room for a move. The area then grows, and ten
    // further delays must still bring no draw.
    view->widget()->resize(400, 300);
    loop_.advance(20s);
    EXPECT_EQ(draws, 0);
    EXPECT_EQ(label(*view).pos(), QPoint(0, 0));
  }
}

TEST_F(WatermarkTest, EndsWhenThePlayerViewIsTakenOut) {
  auto view = viewSized(400, 300, {{"watermark", "9876543210"}});
  PlayerView* playerView = view->playerView();
  int draws = 0;
  playerView->setRandomSource([&](int, int high) { return ++draws, high; });
  loop_.advance(2s);
  // Proves that the movement was running before the view is taken out; otherwise an unchanged
  // count afterwards would say nothing.
  ASSERT_EQ(draws, 2);

  playerView->setParent(nullptr);
  EXPECT_FALSE(playerView->shouldMoveWatermark());
  EXPECT_NE(label(*view).parentWidget(), playerView->controlsLayer());
  loop_.advance(10s);
  EXPECT_EQ(draws, 2);
  // Without a parent no other widget deletes it, so the test does, after its last check.
  delete playerView;
}

TEST_F(WatermarkTest, ANonPositiveDelayKeepsTheLabelStill) {
  auto view = viewSized(400, 300, {{"watermark", "x"}, {"delay", "0"}});
  int draws = 0;
  view->playerView()->setRandomSource([&](int, int high) { return ++draws, high; });
  // A zero delay taken literally would be due at once and show up here; one replaced by a positive
  // default would show up in the ten seconds that follow.
  loop_.runUntilIdle();
  loop_.advance(10s);
  EXPECT_EQ(draws, 0);
}

}  // namespace
}  // namespace host::testing
