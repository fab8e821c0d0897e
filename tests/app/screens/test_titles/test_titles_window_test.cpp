/*
 * Lays out the unbought series page and the terms page in a real window and checks geometry and
 * pixels, which a search of the view tree cannot show. The series is fetched first, because the
 * page takes a finished record; the page is then opened signed in, measured, and left through a
 * card's Attempt button. Pictures of both pages are saved to the test output directory.
 */
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <nlohmann/json.hpp>

#include "app/helpers/test_series_rules.h"
#include "app/screens/test_series/mock_test_package.h"
#include "app/screens/test_titles/main_test_title.h"
#include "app/screens/test_titles/test_title_card.h"
#include "engine/widgets/widgets.h"
#include "platform/network_time/fake_network_time.h"
#include "tests/app/screens/login/real_window_fixture.h"

namespace app {
namespace {

using engine::find::byType;
using engine::find::text;

// The sample's unbought series page, a test card and the terms page in the real (offscreen)
// window, under the app's own providers, signed in as the sample student.
class TestTitlesWindowTest : public testing::RealWindowFixture {
 protected:
  void SetUp() override {
    RealWindowFixture::SetUp();
    // The network time is installed for the whole process, so TearDown has to take it out again
    // before another test runs.
    platform::installNetworkTime(std::make_shared<platform::FakeNetworkTime>(0));
  }
  void TearDown() override {
    RealWindowFixture::TearDown();
    platform::installNetworkTime(nullptr);
  }
  // Limits a search to the card with this title, since other cards on the page can hold the same
  // captions.
  engine::Finder card(const std::string& title) {
    return engine::find::byPredicate("card " + title, [title](const engine::Element& e) {
      auto* card = dynamic_cast<const TestTitleCard*>(&e.view());
      return card && test_series::text(card->test.title) == title;
    });
  }
};

TEST_F(TestTitlesWindowTest, TheSeriesPageLaysOutItsPurchaseCardAndTestCardsAndATestOpensItsTerms) {
  auto series = NetworkHelper().getTestSeriesById(testing::Json{{"id", "32"}});
  // Nothing is shown yet, so this driver pumps the window's events until the reply is in.
  engine::testing::QtDriver waiting(*controller);
  ASSERT_TRUE(waiting.pumpUntil([&] { return series.isReady(); }));
  const auto record = *series.get();
  openSignedIn(std::make_shared<MainTestTitle>(test_series::text(record.logo), test_series::text(record.title), record, "-1", false));
  ASSERT_TRUE(driver->waitFor(text("Prelims Mock 1 (Free)"), std::chrono::seconds(20))) << driver->dumpTree();
  ASSERT_TRUE(driver->waitFor(byType<MockTestPackage>()));
  const QRect package = driver->rectOf(byType<MockTestPackage>());
  const QRect first = driver->rectOf(card("Prelims Mock 1 (Free)"));
  const QRect second = driver->rectOf(card("Prelims Mock 2 (Upcoming)"));
  EXPECT_LT(package.bottom(), first.top()) << "the purchase card comes first";
  EXPECT_LT(first.bottom(), second.top());
  expectDrawn(card("Prelims Mock 1 (Free)"));
  const QRect attempt = driver->rectOf(descendantOf(card("Prelims Mock 1 (Free)"), text("Attempt")));
  EXPECT_TRUE(first.contains(attempt)) << "the card holds its button";
  const QImage page = driver->grab();
  // The sampled point lies two pixels left of the caption at mid-height, so it hits the button's
  // fill and not a letter. Lightness runs from 0 to 255, and below 80 means a dark fill.
  EXPECT_LT(QColor(page.pixel(attempt.left() - 2, attempt.center().y())).lightness(), 80) << "the main button is filled";
  page.save(BF_TEST_OUTPUT_DIR "/series_page.png");

  driver->tap(descendantOf(card("Prelims Mock 1 (Free)"), text("Attempt")));
  ASSERT_TRUE(driver->waitFor(text("Agree and Continue"), std::chrono::seconds(20))) << driver->dumpTree();
  EXPECT_TRUE(driver->waitFor(text("Duration: 20")));
  EXPECT_TRUE(driver->waitFor(text("Maximum Marks: 10")));
  const QRect agree = driver->rectOf(text("Agree and Continue"));
  EXPECT_TRUE(controller->rect().contains(agree)) << "the button sits at the bottom, inside the window";
  // Together with the check above, this places the button in the lower half of the window.
  EXPECT_GT(agree.top(), controller->rect().height() / 2);
  EXPECT_LT(driver->rectOf(text("Duration: 20")).bottom(), agree.top());
  driver->grab().save(BF_TEST_OUTPUT_DIR "/terms_page.png");
}

}  // namespace
}  // namespace app
