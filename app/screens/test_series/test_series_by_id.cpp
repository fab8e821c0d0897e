/*
 * Holds two screens that fetch series by an id and lead on to tests. The first chains two requests
 * on the TestSeriesBloc from the context, the series and then its subjects, and replaces itself
 * once both are there. The second lists a course's series from a PurchasedCourseBloc of its own
 * and hands taps to opener_, which follows the TestSeriesBloc. Both load again when their view is
 * updated.
 */
#include "app/screens/test_series/test_series_by_id.h"

#include <nlohmann/json.hpp>

#include "app/blocs/purchased_course/purchased_course_bloc.h"
#include "app/blocs/test_series/test_series_bloc.h"
#include "app/helpers/page_route.h"
#include "app/helpers/style_helper.h"
#include "app/helpers/test_series_rules.h"
#include "app/screens/test_series/open_test_series.h"
#include "app/screens/test_series/test_series_subjects.h"
#include "app/ui/custom_scaffold.h"
#include "app/ui/state_views.h"
#include "engine/views/bloc_builder.h"
#include "engine/widgets/widgets.h"

using namespace engine;

namespace app {

namespace {

class TestSeriesByIdState final : public State<TestSeriesById> {
 public:
  void initState() override { load(); }
  void didUpdateView(const TestSeriesById&) override { load(); }

  ViewRef build(BuildContext&) override {
    return CustomScaffold({.body = BlocConsumer<TestSeriesBloc>(
                               {.listener = [this](BuildContext&, const TestSeriesState& state) { onState(state); },
                                .builder = [](BuildContext&, const TestSeriesState& state) { return draw(state); }})});
  }

 private:
  void load() {
    // Waits for the frame to end before looking up the bloc in the context. view().id is read at
    // that time, so the request carries the id of the current view.
    addPostFrameCallback([this] { context().read<TestSeriesBloc>().add(LoadTestSeriesById{view().id}); });
  }

  static ViewRef draw(const TestSeriesState& state) {
    if (std::holds_alternative<TestSeriesSubjectsLoading>(state)) return Loading();
    if (const auto* error = std::get_if<TestSeriesSubjectError>(&state)) return Center({.child = Text(error->message)});
    if (std::holds_alternative<TestSeriesSubjectNoData>(state)) return NoData({.message = "No Data"});
    // Reached with TestSeriesByIdLoaded, for example, while the subjects are still to come: the
    // body stays blank.
    return SizedBox::shrink();
  }

  void onState(const TestSeriesState& state) {
    if (const auto* loaded = std::get_if<TestSeriesByIdLoaded>(&state)) {
      // Kept before the subjects are asked for, because the move to the next screen needs both and
      // the subjects state is read only for its subjects.
      testSeriesData = loaded->series;
      context().read<TestSeriesBloc>().add(LoadTestSeriesSubjects{view().id});
      return;
    }
    const auto* subjects = std::get_if<TestSeriesSubjectLoaded>(&state);
    // The bloc is shared, so subjects may arrive that this screen did not ask for; without a
    // waiting series they are ignored.
    if (!subjects || !testSeriesData) return;
    // Emptying testSeriesData as it is taken lets one pair of answers cause one move; a second
    // subjects state finds nothing and returns above.
    const models::TestSeriesData series = *std::exchange(testSeriesData, std::nullopt);
    // A single subject leaves nothing to choose, so its tests open at once.
    if (subjects->subjects.size() == 1)
      moveTo(context(), mainTestTitle(series, subjects->subjects[0].subjectid, false), {.pushReplacement = true});
    else
      moveTo(context(), std::make_shared<TestSeriesSubjects>(series, subjects->subjects, false), {.pushReplacement = true});
  }

  std::optional<models::TestSeriesData> testSeriesData;
};

class CourseTestSeriesState final : public State<CourseTestSeries> {
 public:
  void initState() override { load(); }
  void didUpdateView(const CourseTestSeries&) override { load(); }
  void dispose() override { opener_.dispose(); }

  ViewRef build(BuildContext&) override {
    auto list = BlocBuilder<PurchasedCourseBloc>(
        [this](BuildContext&, const PurchasedCourseState& state) { return draw(state); }, {.bloc = &bloc_});
    // The series' subjects come from the app-wide series bloc, as for every list.
    auto body = BlocListener<TestSeriesBloc>(
        [this](BuildContext&, const TestSeriesState& state) { opener_.onState(context(), state); }, list);
    if (!view().showAppBar) return body;
    return CustomScaffold({.body = body});
  }

 private:
  // Needs no frame callback, since bloc_ is a member and is not looked up through the context.
  void load() { bloc_.add(LoadCourseTestSeries{"-1", view().courseId, view().isFolderCourse}); }

  ViewRef draw(const PurchasedCourseState& state) {
    if (std::holds_alternative<CourseTestSeriesLoading>(state)) return Loading();
    if (std::holds_alternative<NoCourseTestSeries>(state)) return NoData({.message = "No data"});
    if (const auto* error = std::get_if<PurchasedCourseError>(&state)) return Center({.child = Text(error->message)});
    const auto* loaded = std::get_if<CourseTestSeriesLoaded>(&state);
    if (!loaded) return Offline();
    return seriesCardList(loaded->series, false,
                          guarded([this](const models::TestSeriesData& series) { opener_.open(context(), series); }));
  }

  // Each course tab keeps its own list; a shared one would show another course's series.
  PurchasedCourseBloc bloc_{NetworkHelper()};
  SeriesOpener opener_{{.showLoader = false}};
};

}  // namespace

std::unique_ptr<StateBase> TestSeriesById::createState() const { return std::make_unique<TestSeriesByIdState>(); }
std::unique_ptr<StateBase> CourseTestSeries::createState() const { return std::make_unique<CourseTestSeriesState>(); }

}  // namespace app
