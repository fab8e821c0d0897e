/*
 * Takes a tap on a series card to the right page, in two steps. `SeriesOpener` first asks the test
 * series bloc for the subjects and remembers the series; when the bloc's answer comes back through
 * `onState`, the number of subjects decides between a tests page and the subjects screen. The
 * owning screen has to pass the bloc's states on and call `dispose` when it goes.
 */
#include "app/screens/test_series/open_test_series.h"

#include <nlohmann/json.hpp>

#include "app/blocs/test_series/test_series_bloc.h"
#include "app/helpers/page_route.h"
#include "app/helpers/style_helper.h"
#include "app/helpers/test_series_rules.h"
#include "app/helpers/ui_helper_dialogs.h"
#include "app/screens/test_series/test_series_subjects.h"
#include "app/screens/test_titles/main_test_title.h"
#include "engine/widgets/widgets.h"

namespace app {

using test_series::text;

engine::ViewRef mainTestTitle(const models::TestSeriesData& series, const std::string& subjectId, bool isTestPass) {
  return std::make_shared<MainTestTitle>(text(series.logo), text(series.title), series, subjectId, isTestPass);
}

bool isSubjectsAnswer(const TestSeriesState& state) {
  return std::holds_alternative<TestSeriesSubjectLoaded>(state) || std::holds_alternative<TestSeriesSubjectNoData>(state) ||
         std::holds_alternative<TestSeriesSubjectError>(state);
}

void openSeriesBySubjects(engine::BuildContext& context, const models::TestSeriesData& series,
                          const TestSeriesState& subjectsState, bool isTestPass, const SeriesTestsPage& testsPage) {
  auto tests = [&](const std::string& subjectId) {
    return testsPage ? testsPage(series, subjectId) : mainTestTitle(series, subjectId, isTestPass);
  };
  const auto* loaded = std::get_if<TestSeriesSubjectLoaded>(&subjectsState);
  if (loaded && loaded->subjects.size() == 1) {
    moveTo(context, tests(loaded->subjects[0].subjectid));
  } else if (loaded && loaded->subjects.size() > 1) {
    moveTo(context, std::make_shared<TestSeriesSubjects>(series, loaded->subjects, isTestPass));
  } else {
    moveTo(context, tests("-1"));
  }
}

engine::ViewRef seriesCardList(TestSeriesList list, bool isTestPass,
                               std::function<void(const models::TestSeriesData&)> onTap) {
  // Taken before the list is moved into the builder below, after which its size can no longer be
  // relied on.
  const int count = static_cast<int>(list.size());
  return engine::ListView::builder(count, [list = std::move(list), isTestPass, onTap](engine::BuildContext&, int index) {
    const auto& series = list[static_cast<std::size_t>(index)];
    return StyleHelper::getTestSeriesCard(text(series.id), text(series.logo), text(series.title), isTestPass,
                                          [onTap, series] { onTap(series); });
  });
}

void SeriesOpener::open(engine::BuildContext& context, const models::TestSeriesData& series) {
  // A second tap first closes the loader of the one before, which would otherwise lose its only
  // handle here.
  closeLoader();
  if (options_.showLoader) loader_ = UIHelper::showLoaderDialog(context);
  selectedItem_ = series;
  // Set before the event goes out, so an answer that comes at once is not dropped.
  waiting_ = true;
  context.read<TestSeriesBloc>().add(LoadTestSeriesSubjects{text(series.id)});
}

void SeriesOpener::onState(engine::BuildContext& context, const TestSeriesState& state) {
  if (!waiting_ || !isSubjectsAnswer(state) || !selectedItem_) return;
  // Cleared before a page opens, so a further subjects answer does not open a second one.
  waiting_ = false;
  closeLoader();
  openSeriesBySubjects(context, *selectedItem_, state, options_.isTestPass, options_.testsPage);
}

void SeriesOpener::dispose() {
  // An answer that arrives after the screen has gone then opens nothing.
  waiting_ = false;
  closeLoader();
}

// Empties `loader_` as it takes the route out, so a repeated call finds nothing to close.
void SeriesOpener::closeLoader() {
  // Only the loader this screen opened: a page pushed above it since stays.
  if (auto loader = std::exchange(loader_, nullptr)) UIHelper::closeRoute(*loader);
}

}  // namespace app
