#pragma once

#include <functional>
#include <optional>
#include <string>

#include "app/blocs/test_series/test_series_state.h"
#include "engine/nav/route.h"
#include "engine/views/build_context.h"

namespace app {

// The tests of a series (its subject, or "-1" for all of them).
engine::ViewRef mainTestTitle(const models::TestSeriesData& series, const std::string& subjectId, bool isTestPass);

// Opens the subjects or the tests of a series, by the subjects the series has: one opens its
// tests, two or more the subjects screen, none or a failure all its tests ("-1").
// A series' tests page for a subject ("-1": all of them); mainTestTitle unless a list says otherwise.
using SeriesTestsPage = std::function<engine::ViewRef(const models::TestSeriesData& series, const std::string& subjectId)>;
void openSeriesBySubjects(engine::BuildContext& context, const models::TestSeriesData& series,
                          const TestSeriesState& subjectsState, bool isTestPass, const SeriesTestsPage& testsPage = {});

struct SeriesOpenerOptions {
  bool isTestPass = false;
  bool showLoader = true;
  SeriesTestsPage testsPage{};
};

// A list screen's tap on a series: the loader, the series remembered, its subjects asked for;
// the answer is acted on only while this screen waits for it, so of several screens alive only
// the tapped one opens anything and closes its own loader.
class SeriesOpener {
 public:
  explicit SeriesOpener(SeriesOpenerOptions options = {}) : options_(options) {}

  void open(engine::BuildContext& context, const models::TestSeriesData& series);
  // Any state of the bloc; subjects answers are taken while waiting.
  void onState(engine::BuildContext& context, const TestSeriesState& state);
  // The loader goes with the screen.
  void dispose();

  const std::optional<models::TestSeriesData>& selectedItem() const { return selectedItem_; }

 private:
  void closeLoader();

  SeriesOpenerOptions options_;
  std::optional<models::TestSeriesData> selectedItem_;
  bool waiting_ = false;
  engine::RouteRef loader_;
};

bool isSubjectsAnswer(const TestSeriesState& state);

// One series card per series, top to bottom; a tap hands the series to `onTap`.
engine::ViewRef seriesCardList(TestSeriesList list, bool isTestPass,
                               std::function<void(const models::TestSeriesData&)> onTap);

}  // namespace app
