#pragma once

#include "app/models/test_maker/test_maker_records.h"
#include "app/screens/test_maker/test_maker_picker.h"
#include "engine/views/stateful_view.h"

namespace app {

// The test maker's first step: one to five test series whose sections are offered next.
class TestMakerHomeScreen final : public engine::StatefulView {
 public:
  std::unique_ptr<engine::StateBase> createState() const override;
};

// A test series' row: a checkbox in the list, a remove icon in the selection sheet (the card
// given the reload flag, which it flips so that the list redraws its checkboxes).
class TestMakerTestSeriesCard final : public TestMakerPickCard {
 public:
  TestMakerTestSeriesCard(models::TestMakerTestSeriesData testSeries, std::size_t maximum,
                          test_maker::Selection<models::TestMakerTestSeriesData>* selection,
                          test_maker::ReloadFlag* reload = nullptr);
  models::TestMakerTestSeriesData testSeries;
};

// The rows whose name, lower-cased and trimmed, holds the search text lower-cased and trimmed.
std::vector<models::TestMakerTestSeriesData> filterTestSeries(const std::vector<models::TestMakerTestSeriesData>& list,
                                                              const std::string& search);

}  // namespace app
