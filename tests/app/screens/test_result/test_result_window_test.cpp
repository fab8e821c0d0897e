// The result screens in the real (offscreen) window: their charts are drawn by the chart view,
// in the result's colours, not left as empty boxes.
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <functional>
#include <nlohmann/json.hpp>

#include "app/screens/test_result/new_test_result.h"
#include "app/screens/test_result/result_cards.h"
#include "app/screens/test_result/test_result.h"
#include "engine/widgets/widgets.h"
#include "tests/app/screens/login/real_window_fixture.h"

namespace app {
namespace {

using engine::find::byKey;
using engine::find::text;
using engine::ValueKey;

// An element in the tree does not prove that a chart was painted, so these tests grab the window's
// image and count pixels. pixelsOf looks up a chart's rectangle and turns a colour into a test for
// pixelsIn, which does the grabbing and counting.
class TestResultWindowTest : public testing::RealWindowFixture {
 protected:
  // Three correct, one incorrect and one unattempted question: the slices have unequal sizes, and
  // the accuracy is 3 / (3 + 1) = 75.0 %.
  static models::OverviewEntity overview() {
    models::OverviewEntity o{.score = 5.5, .correct = 3, .incorrect = 1, .unattempted = 1, .total = 10, .totalTimeConsumed = 200};
    o.sectionOverviewEntityList.push_back({.sectionName = "Quantitative Aptitude", .score = 3.5, .correct = 2, .incorrect = 1, .total = 6});
    return o;
  }
  static models::TestTitleData test() {
    models::TestTitleData t;
    t.id = models::JsonValue(models::Json("3203"));
    t.title = models::JsonValue(models::Json("Prelims Mock 0 (Last Season)"));
    t.showSolutions = models::JsonValue(models::Json("1"));
    t.showRank = models::JsonValue(models::Json("1"));
    return t;
  }
  // How many pixels of the chart at `key` are within a few steps of `colour`.
  int pixelsOf(const std::string& key, QColor colour) {
    // Each channel may differ by up to 23, which leaves room for blended edges. For a green of
    // 194, values from 171 to 217 count.
    return pixelsIn(driver->rectOf(byKey(ValueKey<std::string>(key))), [&](QColor p) {
      return std::abs(p.red() - colour.red()) < 24 && std::abs(p.green() - colour.green()) < 24 && std::abs(p.blue() - colour.blue()) < 24;
    });
  }
  int pixelsIn(const QRect& rect, const std::function<bool(QColor)>& counted) {
    // A new image is taken on every call, so a caller that polls sees the latest painting.
    const QImage image = driver->grab();
    int count = 0;
    for (int y = rect.top(); y < rect.bottom(); ++y)
      for (int x = rect.left(); x < rect.right(); ++x) count += counted(image.pixelColor(x, y)) ? 1 : 0;
    return count;
  }
};

// Expects a slice for each of the three outcomes, and the rank's text actually painted in its
// tile. The test helper is empty because the charts take their figures from the overview.
TEST_F(TestResultWindowTest, TheAnalysisDrawsItsQuestionAndTimeCharts) {
  openSignedIn(std::make_shared<NewTestResult>(NewTestResultOptions{.overview = overview(),
                                                                    .rank = models::RankData{models::JsonValue(models::Json(180)),
                                                                                             models::JsonValue(models::Json(420)),
                                                                                             models::JsonValue(models::Json("57.14"))},
                                                                    .test = test(),
                                                                    .testHelper = std::make_shared<TestHelper>()}));
  ASSERT_TRUE(driver->waitFor(text("Rank Predictor"), std::chrono::seconds(20))) << driver->dumpTree();
  ASSERT_TRUE(driver->waitFor(byKey(ValueKey<std::string>("question-stats-chart"))));
  // The chart's element can be there before its pixels are, so the first colour is polled for. The
  // two counts after it are taken once and rely on this wait. The correct slice covers 3 of 5
  // questions and the others 1 each, hence the higher threshold here.
  EXPECT_TRUE(driver->pumpUntil([&] { return pixelsOf("question-stats-chart", QColor(0x23, 0xC2, 0x21)) > 200; }, std::chrono::seconds(10)))
      << "the correct slice";
  EXPECT_GT(pixelsOf("question-stats-chart", QColor(0xFF, 0x24, 0x27)), 50) << "the incorrect slice";
  EXPECT_GT(pixelsOf("question-stats-chart", QColor(0x26, 0xC6, 0xDA)), 50) << "the unattempted slice";
  // The rank tile's value: a short text in a narrow tile, drawn dark on the white card.
  const QRect rank = driver->rectOf(text("180 / 420"));
  // Text outside the window would leave no pixels to count in the grabbed image.
  EXPECT_TRUE(controller->rect().contains(rank));
  // Lightness runs from 0 to 255, so below 100 picks the dark strokes and leaves out the white
  // card.
  EXPECT_GT(pixelsIn(rank, [](QColor p) { return p.lightness() < 100; }), 20) << "the rank is drawn";
  // The picture is for looking at; no check reads it back.
  driver->grab().save(BF_TEST_OUTPUT_DIR "/analysis.png");
}

// There is no rank here, and the columns come from the overview's counts.
TEST_F(TestResultWindowTest, TheClassicOverviewDrawsItsColumns) {
  openSignedIn(engine::Scaffold({.body = std::make_shared<TestOverviewTab>(overview(), std::nullopt, test())}));
  ASSERT_TRUE(driver->waitFor(byKey(ValueKey<std::string>("question-attempt-chart")), std::chrono::seconds(20))) << driver->dumpTree();
  EXPECT_TRUE(driver->waitFor(text("Accuracy : 75.0 %")));
  const QRect chart = driver->rectOf(byKey(ValueKey<std::string>("question-attempt-chart")));
  // A chart squeezed to a thin strip would still be found by its key, so its height is checked as
  // well.
  EXPECT_GT(chart.height(), 150);
  EXPECT_TRUE(driver->pumpUntil([&] { return pixelsOf("question-attempt-chart", QColor(0x21, 0x96, 0xF3)) > 300; }, std::chrono::seconds(10)))
      << "blue columns";
  driver->grab().save(BF_TEST_OUTPUT_DIR "/classic_overview.png");
}

// The chart is shown alone in the page, so its rectangle holds no colours from neighbouring cards.
TEST_F(TestResultWindowTest, TheTimeStatsHalfDoughnutDrawsItsSlices) {
  openSignedIn(engine::Scaffold({.body = std::make_shared<SemiDoughnutChart>(overview())}));
  ASSERT_TRUE(driver->waitFor(byKey(ValueKey<std::string>("time-stats-chart")), std::chrono::seconds(20))) << driver->dumpTree();
  const QRect chart = driver->rectOf(byKey(ValueKey<std::string>("time-stats-chart")));
  // The chart's own colours: anything neither white nor grey.
  auto coloured = [](QColor p) { return p.hsvSaturation() > 90 && p.value() > 60; };
  // Counts any strong colour instead of a particular one, so the check does not depend on which
  // slice has which colour.
  EXPECT_TRUE(driver->pumpUntil([&] { return pixelsIn(chart, coloured) > 1500; }, std::chrono::seconds(10))) << "a ring, not an empty box";
  // The upper half of the circle only.
  const QRect lower(chart.left(), chart.center().y() + chart.height() / 8, chart.width(), chart.height() / 3);
  // A full circle would fill this band with colour; the small allowance is for stray pixels.
  EXPECT_LT(pixelsIn(lower, coloured), 50);
  driver->grab().save(BF_TEST_OUTPUT_DIR "/time_stats.png");
}

}  // namespace
}  // namespace app
