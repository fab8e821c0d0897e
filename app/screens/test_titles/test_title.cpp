/*
 * Builds the objective tests of a series as cards. Whether the series is bought is asked once and
 * decides both the layout and what each card is told.
 */
#include "app/screens/test_titles/test_title.h"

#include <nlohmann/json.hpp>

#include "app/helpers/logging.h"
#include "app/helpers/test_helper.h"
#include "app/screens/test_series/mock_test_package.h"
#include "app/screens/test_titles/test_title_card.h"
#include "app/ui/state_views.h"
#include "engine/widgets/widgets.h"

using namespace engine;

namespace app {

std::vector<models::TestTitleData> TestTitle::filterTestTitles(const std::vector<models::TestTitleData>& tests) {
  std::vector<models::TestTitleData> kept = tests;
  dLog("Original - " + std::to_string(tests.size()) + " | Filtered - " + std::to_string(kept.size()));
  return kept;
}

ViewRef TestTitle::build(BuildContext&) const {
  auto tests = filterTestTitles(testTitles);
  const bool bought = TestHelper::isTestSeriesPurchased(series);
  // A bought series without tests goes on to an empty list; one not bought shows this message and
  // no purchase card.
  if (tests.empty() && !bought) return NoData({.message = "No Test Titles"});
  Views cards;
  for (const auto& test : tests) cards.push_back(std::make_shared<TestTitleCard>(seriesLogo, test, bought, subjectId, testSeriesId));
  ViewRef list = ListView(std::move(cards));
  if (bought) return list;
  // Expanded gives the list the height left under the purchase card, since a scrolling list in a
  // column needs a bounded height.
  return Column({.crossAxisAlignment = CrossAxisAlignment::stretch,
                 .children = {std::make_shared<MockTestPackage>(series, isTestPass), Expanded({.child = list})}});
}

}  // namespace app
