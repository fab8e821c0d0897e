/*
 * Runs a search and shapes the reply into titled groups. A submission emits Searching, reads the
 * user id, sends the request, then reads the expiry flag from the stored configuration;
 * searchGroups wraps the five lists, and the outcome is one SearchLoaded, or a SearchError if a
 * step throws. shownSearchGroups is a separate step that drops empty groups and sorts by size; the
 * emitted state has not been through it.
 */
#include "app/blocs/search/search_bloc.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "app/helpers/error_text.h"
#include "app/models/config/configuration_model.h"
#include "app/storage/local_repo.h"

namespace app {

// The kind is derived from the alternative held, so it cannot disagree with the list. The last
// branch is a catch-all: a new alternative added to the variant would be reported as docs until it
// gets its own branch.
SearchType SearchResultItems::type() const {
  return std::visit(
      [](const auto& items) {
        using T = std::decay_t<decltype(items)>;
        if constexpr (std::is_same_v<T, CourseItems>) return SearchType::course;
        else if constexpr (std::is_same_v<T, TestSeriesItems>) return SearchType::testSeries;
        else if constexpr (std::is_same_v<T, ProductItems>) return SearchType::product;
        else if constexpr (std::is_same_v<T, FolderCourseItems>) return SearchType::folderCourse;
        else return SearchType::docs;
      },
      items);
}

std::size_t SearchResultItems::size() const {
  return std::visit([](const auto& items) { return items.list.size(); }, items);
}

namespace {

// A missing list becomes an empty one, so the group still exists, with a count of 0.
template <class Items, class List>
SearchExpansionTileData group(const std::optional<List>& list, std::string title, std::string expiryFlag = "0") {
  SearchResultItems body{.items = Items{list.value_or(List{})}, .expiryFlag = std::move(expiryFlag)};
  // Counted before the body is moved into the result.
  const int count = static_cast<int>(body.size());
  return {.body = std::move(body), .resultCount = count, .title = std::move(title)};
}

}  // namespace

std::vector<SearchExpansionTileData> searchGroups(const models::SearchResponseModel& response, const std::string& expiryFlag) {
  std::vector<SearchExpansionTileData> groups;
  groups.push_back(group<TestSeriesItems>(response.testSeries, "Tests"));
  groups.push_back(group<FolderCourseItems>(response.coursesWithFolder, "Courses"));
  groups.push_back(group<CourseItems>(response.courses, "Batches", expiryFlag));
  groups.push_back(group<ProductItems>(response.products, "Products"));
  groups.push_back(group<DocItems>(response.notes2, "Docs"));
  return groups;
}

// Counts of 2, 0, 5, 2, 0 for Tests, Courses, Batches, Products, Docs come out as Batches 5, Tests
// 2, Products 2.
std::vector<SearchExpansionTileData> shownSearchGroups(std::vector<SearchExpansionTileData> groups) {
  std::erase_if(groups, [](const SearchExpansionTileData& g) { return g.resultCount == 0; });
  std::stable_sort(groups.begin(), groups.end(),
                   [](const SearchExpansionTileData& a, const SearchExpansionTileData& b) { return a.resultCount > b.resultCount; });
  return groups;
}

SearchBloc::SearchBloc(NetworkHelper network) : Bloc(SearchInitial{}), network_(std::move(network)) {
  on<GetSearch>([this](GetSearch event, engine::Emitter<SearchState>& emit) { return _loadSearch(std::move(event), emit); },
                engine::restartable());
}

engine::Future<void> SearchBloc::_loadSearch(GetSearch event, engine::Emitter<SearchState>& emit) {
  emit(Searching{});
  std::optional<SearchLoaded> loaded;
  std::string failure;
  try {
    storage::LocalRepo repo;
    const std::string userId = co_await repo.getUserId();
    models::Json body{{"search_term", event.searchTerm}, {"screen_name", event.screenName}, {"user_id", userId},
                      {"exam_id", event.examId},         {"course_id", event.courseId},     {"start", event.start}};
    models::SearchResponseModel response = co_await network_.getSearch(std::move(body));
    const auto configuration = co_await repo.getConfiguration();
    // Stays "0" when there is no configuration or it has no value for the flag.
    std::string expiryFlag = "0";
    if (configuration && configuration->courseRemoteConfig.EXPIRY_DATE_ENABLED)
      expiryFlag = *configuration->courseRemoteConfig.EXPIRY_DATE_ENABLED;
    // The groups copy their lists out of the response, so it can be moved into the state
    // afterwards.
    auto groups = searchGroups(response, expiryFlag);
    loaded = SearchLoaded{.response = std::move(response), .groups = std::move(groups)};
  } catch (...) {
    failure = errorText(std::current_exception());
  }
  // Emitting after the try block means an exception thrown by emit itself is not turned into a
  // SearchError.
  if (loaded)
    emit(std::move(*loaded));
  else
    emit(SearchError{failure});
}

}  // namespace app

ENGINE_BLOC_INSTANTIATE(app::SearchEvent, app::SearchState);
ENGINE_BLOC_PROVIDER_INSTANTIATE(app::SearchBloc);
ENGINE_BLOC_VIEWS_INSTANTIATE(app::SearchBloc);
