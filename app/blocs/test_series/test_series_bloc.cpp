/*
 * Answers test-series events with runs of states: loading first, then the result, its empty form
 * or an error text. Most lists go through two shared helpers, loadList for the network and
 * loadStored for the local copies, which treat an empty list and a failure differently. The quiz
 * series are paged instead, and their two handlers share the list, the offset and the flags held
 * in the bloc. A first-page load resets those fields and a further page builds on them, so the
 * first page has to be loaded before more is asked for.
 */
#include "app/blocs/test_series/test_series_bloc.h"

#include <nlohmann/json.hpp>

#include "app/helpers/error_text.h"
#include "app/storage/local_repo.h"

namespace app {

using engine::Emitter;
using engine::Future;
using models::Json;

namespace {

// The step of the quiz offset and also the size of a full page: a page with fewer rows is taken as
// the last. The query sends no page size, so this number has to match what the server returns.
constexpr int kQuizPage = 10;

using ListRequest = std::function<Future<TestSeriesList>()>;

// The common list handler: loading, then the list, its empty state or the failure's text.
template <class Loaded, class NoData>
Future<void> loadList(Emitter<TestSeriesState>& emit, ListRequest request) {
  emit(TestSeriesLoading{});
  try {
    // The request is a by-value parameter, so the coroutine's frame keeps the lambda and its
    // captures alive until the reply arrives.
    auto list = co_await request();
    if (list.empty()) {
      emit(NoData{});
    } else if constexpr (std::is_same_v<Loaded, AllTestSeriesLoaded>) {
      // This state has a second field, hasMore, so it is built in its own compile-time branch. The
      // true is fixed and not worked out from the list's length, unlike the quiz pages.
      emit(AllTestSeriesLoaded{std::move(list), true});
    } else {
      emit(Loaded{std::move(list)});
    }
  } catch (...) {
    // The exception is read inside the catch block, because std::current_exception() gives null
    // once the block is left.
    emit(TestSeriesError{errorText(std::current_exception())});
  }
}

// The stored copies show at once, empty or not; the screens ask the network for an empty one.
template <class Loaded>
Future<void> loadStored(Emitter<TestSeriesState>& emit, ListRequest read) {
  emit(TestSeriesLoading{});
  // Declared outside the try so that both outcomes reach the emit below: a failed read shows as an
  // empty loaded list, not as an error.
  TestSeriesList list;
  try {
    list = co_await read();
  } catch (...) {
    list.clear();  // an unreadable copy is as good as none
  }
  if constexpr (std::is_same_v<Loaded, AllTestSeriesLoaded>)
    emit(AllTestSeriesLoaded{std::move(list), true});
  else
    emit(Loaded{std::move(list)});
}

// Query maps are made outside the coroutine lambdas, whose braced initialisers g++ 12 rejects.
Json queryOf(const char* key, const std::string& value) { return Json{{key, value}}; }
// Offsets travel as text: "-1" gives {"start": "-1"}.
Json startQuery(const std::string& start) { return queryOf("start", start); }

// The bought series of the stored student.
Future<TestSeriesList> myTestSeries(NetworkHelper network) {
  // The request waits for the id. An exception from either await comes out in loadList, which
  // turns it into a TestSeriesError.
  const std::string userId = co_await storage::LocalRepo().getUserId();
  Json query = queryOf("userid", userId);
  auto list = co_await network.getMyTestSeries(std::move(query));
  co_return list;
}

}  // namespace

TestSeriesBloc::TestSeriesBloc(NetworkHelper network) : Bloc(TestSeriesInitial{}), network_(std::move(network)) {
  on<LoadAllTestSeries>([this](LoadAllTestSeries event, Emitter<TestSeriesState>& emit) -> Future<void> {
    // This handler is not a coroutine, so its event is gone once it returns; start is copied into
    // the request, which may still be running then.
    return loadList<AllTestSeriesLoaded, AllTestSeriesNoData>(
        emit, [this, start = event.start] { return network_.getAllTestSeries(startQuery(start)); });
  });
  on<LoadMyTestSeries>([this](LoadMyTestSeries, Emitter<TestSeriesState>& emit) -> Future<void> {
    return loadList<MyTestSeriesLoaded, MyTestSeriesNoData>(emit, [this] { return myTestSeries(network_); });
  });
  on<LoadLiveTestSeries>([this](LoadLiveTestSeries event, Emitter<TestSeriesState>& emit) -> Future<void> {
    return loadList<LiveTestSeriesLoaded, LiveTestSeriesNoData>(
        emit, [this, start = event.start] { return network_.getLiveTestSeries(startQuery(start)); });
  });
  on<LoadPreviousYearPapers>([this](LoadPreviousYearPapers event, Emitter<TestSeriesState>& emit) -> Future<void> {
    return loadList<PreviousYearLoaded, PreviousYearNoData>(
        emit, [this, start = event.start] { return network_.getPreviousYear(startQuery(start)); });
  });
  on<LoadTestSeriesSubjects>([this](LoadTestSeriesSubjects event, Emitter<TestSeriesState>& emit) -> Future<void> {
    // Subjects and single series have their own loading and error states, so a listener can tell
    // them from the list loads.
    emit(TestSeriesSubjectsLoading{});
    try {
      Json query = queryOf("testseries_id", event.testSeriesId);
      auto subjects = co_await network_.getTestSeriesSubjects(std::move(query));
      if (subjects.empty())
        emit(TestSeriesSubjectNoData{});
      else
        emit(TestSeriesSubjectLoaded{std::move(subjects)});
    } catch (...) {
      emit(TestSeriesSubjectError{errorText(std::current_exception())});
    }
  });
  on<LoadTestSeriesById>([this](LoadTestSeriesById event, Emitter<TestSeriesState>& emit) -> Future<void> {
    emit(TestSeriesSubjectsLoading{});
    try {
      Json query = queryOf("id", event.id);
      auto series = co_await network_.getTestSeriesById(std::move(query));
      // A series that is not found is reported with the subjects' empty state, as there is no
      // separate one for a single series.
      if (series)
        emit(TestSeriesByIdLoaded{std::move(*series)});
      else
        emit(TestSeriesSubjectNoData{});
    } catch (...) {
      emit(TestSeriesSubjectError{errorText(std::current_exception())});
    }
  });
  on<LoadTestPassTests>([this](LoadTestPassTests event, Emitter<TestSeriesState>& emit) {
    return _loadTestpassTests(std::move(event), emit);
  });
  on<LoadAllQuizSeries>([this](LoadAllQuizSeries, Emitter<TestSeriesState>& emit) { return _loadAllQuizSeries(emit); });
  on<LoadMoreQuizSeries>([this](LoadMoreQuizSeries, Emitter<TestSeriesState>& emit) { return _loadMoreQuizSeries(emit); });
  on<LoadAllTestSeriesCache>([](LoadAllTestSeriesCache, Emitter<TestSeriesState>& emit) {
    return loadStored<AllTestSeriesLoaded>(emit, [] { return storage::LocalRepo().getAllTestSeries(); });
  });
  on<LoadMyTestSeriesCache>([](LoadMyTestSeriesCache, Emitter<TestSeriesState>& emit) {
    return loadStored<MyTestSeriesLoaded>(emit, [] { return storage::LocalRepo().getMyTestSeries(); });
  });
  on<LoadLiveTestSeriesCache>([](LoadLiveTestSeriesCache, Emitter<TestSeriesState>& emit) {
    return loadStored<LiveTestSeriesLoaded>(emit, [] { return storage::LocalRepo().getLiveTestSeries(); });
  });
  on<LoadPreviousYearPapersCache>([](LoadPreviousYearPapersCache, Emitter<TestSeriesState>& emit) {
    return loadStored<PreviousYearLoaded>(emit, [] { return storage::LocalRepo().getPreviousYearPapers(); });
  });
}

Future<void> TestSeriesBloc::_loadTestpassTests(LoadTestPassTests event, Emitter<TestSeriesState>& emit) {
  Json queries = Json::object();
  // Empty filters are left out rather than sent blank: examId "5" with no search gives {"exam_id":
  // "5", "start": "-1"}.
  if (!event.examId.empty()) queries["exam_id"] = event.examId;
  if (!event.search.empty()) queries["search"] = event.search;
  queries["start"] = "-1";  // the request adds the edition's base ("client_api_url")
  // Not a coroutine: the request's lambda is made here, outside any co_await.
  ListRequest request = [this, queries = std::move(queries)] { return network_.getTestpassTests(queries); };
  return loadList<AllTestSeriesLoaded, AllTestSeriesNoData>(emit, std::move(request));
}

Future<void> TestSeriesBloc::_loadAllQuizSeries(Emitter<TestSeriesState>& emit) {
  emit(TestSeriesLoading{});
  // The paging fields are reset before the request goes out, so rows of an earlier run cannot end
  // up in front of the new first page.
  start = 0;
  hasMore = true;
  seriesList.clear();
  isLoadingMore = false;
  try {
    Json query = startQuery("0");
    auto page = co_await network_.getQuizSeries(std::move(query));
    if (!page || page->empty()) {
      emit(AllTestSeriesNoData{});
      co_return;
    }
    // The rows are copied, not moved, and page->size() below still counts this page alone.
    seriesList.insert(seriesList.end(), page->begin(), page->end());
    // Ten rows mean that more may follow, seven mean the end. With exactly 20 series the second
    // page is full too, so a third request is made and its empty page clears hasMore.
    hasMore = page->size() >= kQuizPage;
    emit(AllTestSeriesLoaded{seriesList, hasMore});
  } catch (...) {
    emit(TestSeriesError{errorText(std::current_exception())});
  }
}

Future<void> TestSeriesBloc::_loadMoreQuizSeries(Emitter<TestSeriesState>& emit) {
  // The flag is tested and set with no await in between, so an event that comes while a page is in
  // flight is dropped without emitting a state.
  if (!hasMore || isLoadingMore) co_return;
  isLoadingMore = true;
  emit(AllTestSeriesLoadingMore{seriesList});
  // The offset moves before the request: after the first page it goes from 0 to 10, then to 20.
  // The catch block takes the step back.
  start += kQuizPage;
  try {
    Json query = startQuery(std::to_string(start));
    auto page = co_await network_.getQuizSeries(std::move(query));
    // An empty page still leads to the loaded state below with the rows gathered so far, so the
    // list leaves its loading-more state.
    if (!page || page->empty()) {
      hasMore = false;
    } else {
      seriesList.insert(seriesList.end(), page->begin(), page->end());
      if (page->size() < kQuizPage) hasMore = false;
    }
    // Cleared before the state goes out, so a listener that answers it by asking for more is not
    // turned away by the guard.
    isLoadingMore = false;
    emit(AllTestSeriesLoaded{seriesList, hasMore});
  } catch (...) {
    isLoadingMore = false;
    // The page is asked again next time rather than skipped.
    start -= kQuizPage;
    // The error state carries no rows, but seriesList keeps them, and the next page that loads is
    // appended to them.
    emit(TestSeriesError{errorText(std::current_exception())});
  }
}

}  // namespace app

// These three lines pair with the EXTERN macros at the end of the header and name the same types,
// so change both sets together.
ENGINE_BLOC_INSTANTIATE(app::TestSeriesEvent, app::TestSeriesState);
ENGINE_BLOC_PROVIDER_INSTANTIATE(app::TestSeriesBloc);
ENGINE_BLOC_VIEWS_INSTANTIATE(app::TestSeriesBloc);
