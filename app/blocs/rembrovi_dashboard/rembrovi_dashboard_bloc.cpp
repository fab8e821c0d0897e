/*
 * Loads a course list in two passes: the stored copy is emitted first if it has entries, then the
 * network's list replaces it and is handed to storage for the next load. Both passes go through
 * the same sort, so both show the order of kinds. An exception in either pass ends in the error
 * state, even after stored courses were shown.
 */
#include "app/blocs/rembrovi_dashboard/rembrovi_dashboard_bloc.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "app/helpers/blank_text.h"
#include "app/helpers/error_text.h"
#include "app/models/json.h"
#include "app/storage/local_repo.h"

namespace app {

using engine::Future;
using Emit = engine::Emitter<RembroviDashboardState>;

namespace {

// Returns the index of the course's name among the kinds after trimming and lower-casing, so
// "Daily Vlogs" gives 1. An unlisted or missing name gives 3, because find then returns end().
int kindPosition(const models::AllCourseData& course) {
  static const std::array<std::string, 3> kinds = {"exclusive vlogs", "daily vlogs", "popular vlogs"};
  std::string name = trimmed(models::asText(course.courseName.json()).value_or(""));
  // Taking each character as unsigned char keeps tolower defined for bytes above 127.
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
  const auto found = std::find(kinds.begin(), kinds.end(), name);
  return static_cast<int>(found - kinds.begin());
}

}  // namespace

RembroviDashboardBloc::RembroviDashboardBloc(NetworkHelper network)
    : Bloc(RembroviDashboardInitialState{}), network_(std::move(network)) {
  on<GetRembroviDashboardEvent>([this](GetRembroviDashboardEvent, Emit& emit) { return _loadDashboard(emit); });
}

std::vector<models::AllCourseData> RembroviDashboardBloc::_filteredList(std::vector<models::AllCourseData> courses) {
  std::stable_sort(courses.begin(), courses.end(),
                   [](const auto& a, const auto& b) { return kindPosition(a) < kindPosition(b); });
  return courses;
}

Future<void> RembroviDashboardBloc::_loadDashboard(Emit& emit) {
  emit(RembroviDashboardLoadingState{});
  try {
    auto stored = co_await storage::RembroviLocalRepoExt::getRembroviDashboardCourses();
    if (stored && !stored->empty()) emit(RembroviDashboardLoadedState{_filteredList(std::move(*stored))});
    auto fetched = co_await network_.getCourseVideosForDashboard();
    // An empty reply neither overwrites the stored copy nor emits, so the state stays as the
    // stored pass left it.
    if (fetched.empty()) co_return;
    // Storage gets the list unsorted and before the move below empties it, which is why the stored
    // pass sorts as well.
    co_await storage::RembroviLocalRepoExt::setRembroviDashboardCourses(fetched);
    emit(RembroviDashboardLoadedState{_filteredList(std::move(fetched))});
  } catch (...) {
    emit(RembroviDashboardErrorState{errorText(std::current_exception())});
  }
}

}  // namespace app

ENGINE_BLOC_INSTANTIATE(app::RembroviDashboardEvent, app::RembroviDashboardState);
ENGINE_BLOC_PROVIDER_INSTANTIATE(app::RembroviDashboardBloc);
ENGINE_BLOC_VIEWS_INSTANTIATE(app::RembroviDashboardBloc);
