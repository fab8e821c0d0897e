/*
 * Answers course load events with states, mostly one loading state followed by an empty, a loaded
 * or an error state. Most handlers only build a query and hand it to loadList, which owns that
 * sequence and turns exceptions into PurchasedCourseError. The live tab combines several requests,
 * so it has its own coroutine, loadLiveUpcoming. Its states and those of the previous classes
 * carry the event's tag, so that views sharing one instance can pick out their own answers. Loads
 * that depend on the student read the user id from local storage before building the query.
 */
#include "app/blocs/purchased_course/purchased_course_bloc.h"

#include <atomic>

#include "app/helpers/error_text.h"
#include "app/models/config/configuration_model.h"
#include "app/models/json.h"
#include "app/storage/local_repo.h"

namespace app {

using engine::Emitter;
using engine::Future;
using models::Json;
using State = PurchasedCourseState;

// Increments before returning, so the first tag is 1 and 0 is not handed out. The atomic keeps
// tags distinct even when several threads ask.
std::uint64_t nextCourseRequestTag() {
  static std::atomic<std::uint64_t> last{0};
  return ++last;
}

namespace {

// The repo lives in this coroutine's frame, so it stays alive until the awaited read is done.
Future<std::string> userId() {
  storage::LocalRepo repo;
  co_return co_await repo.getUserId();
}

// The common shape: loading, the request, then empty or loaded; any failure is the error state.
template <class Loading, class Empty, class Loaded, class Request>
Future<void> loadList(Emitter<State>& emit, Request request) {
  // The request is taken by value, so its captured event lives in this coroutine's frame and can
  // still be read after the handler that built it has returned.
  emit(Loading{});
  try {
    // The query is built inside request() too, so an exception thrown there also ends in the error
    // state.
    auto list = co_await request();
    if (list.empty())
      emit(Empty{});
    else
      emit(Loaded{std::move(list)});
  } catch (...) {
    // The tag keeps its default, as the events that go through loadList carry none.
    emit(PurchasedCourseError{errorText(std::current_exception())});
  }
}

const char* folderFlag(bool isFolderCourse) { return isFolderCourse ? "1" : "0"; }

// HIDE_PREVIOUS_LIVE of the stored configuration's course section.
Future<bool> previousLiveHidden() {
  storage::LocalRepo repo;
  auto configuration = co_await repo.getConfiguration();
  // A missing configuration stops at the first test and gives false, so previous classes are shown
  // unless the setting is exactly "1".
  co_return configuration && configuration->courseRemoteConfig.HIDE_PREVIOUS_LIVE == "1";
}

}  // namespace

// The handlers that send requests capture this to reach network_, so the bloc must still exist
// while they run.
PurchasedCourseBloc::PurchasedCourseBloc(NetworkHelper network)
    : Bloc(PurchasedCourseInitial{}), network_(std::move(network)) {
  on<LoadCourseSubjects>([this](LoadCourseSubjects event, Emitter<State>& emit) {
    return loadList<SubjectsLoading, NoSubjects, SubjectsLoaded>(emit, [this, event] {
      Json query{{"courseid", event.courseId}};
      return network_.getCourseSubjects(std::move(query));
    });
  });
  on<LoadCourseTopics>([this](LoadCourseTopics event, Emitter<State>& emit) {
    return loadList<TopicsLoading, NoTopics, TopicsLoaded>(emit, [this, event] {
      Json query{{"courseid", event.courseId}, {"subjectid", event.subjectId}};
      return network_.getCourseTopics(std::move(query));
    });
  });
  // The concepts of a topic are looked up by the topic's tap; this load has nothing to send.
  on<LoadCourseConcepts>([](LoadCourseConcepts, Emitter<State>& emit) -> Future<void> {
    // Loading is followed at once by a fixed error, so the event reaches an end state without a
    // request.
    emit(ConceptsLoading{});
    emit(PurchasedCourseError{"Concepts are loaded from their topic"});
    co_return;
  });
  on<LoadCourseRecorded>([this](LoadCourseRecorded event, Emitter<State>& emit) {
    return loadList<RecordedLoading, NoRecorded, RecordedLoaded>(emit, [this, event] {
      Json query{{"courseid", event.courseId}, {"subjectid", event.subjectId}, {"topicid", event.topicId},
                 {"start", event.start}};
      // Without a concept the key is absent from the query, not sent as an empty value.
      if (event.conceptId) query["conceptid"] = *event.conceptId;
      return network_.getCourseRecorded(std::move(query));
    });
  });
  on<LoadCourseLiveUpcoming>([this](LoadCourseLiveUpcoming event, Emitter<State>& emit) {
    return loadLiveUpcoming(std::move(event), emit);
  });
  // Emits no loading state, and an empty page is still PreviousLiveLoaded; the tag is what ties
  // the answer to its view.
  on<LoadCoursePreviousLive>([this](LoadCoursePreviousLive event, Emitter<State>& emit) -> Future<void> {
    try {
      auto user = co_await userId();
      Json query{{"course_id", event.courseId}, {"start", event.start},
                 {"folder_wise_course", folderFlag(event.isFolderCourse)}, {"userid", std::move(user)}};
      auto page = co_await network_.getPreviousLiveClasses(std::move(query));
      emit(PreviousLiveLoaded{std::move(page), event.tag});
    } catch (...) {
      emit(PurchasedCourseError{errorText(std::current_exception()), event.tag});
    }
  });
  on<LoadCourseTimeTable>([this](LoadCourseTimeTable event, Emitter<State>& emit) {
    return loadList<CourseTimetableLoading, NoCourseTimetable, CourseTimetableLoaded>(emit, [this, event] {
      Json query{{"courseid", event.courseId}, {"start", event.start}};
      return network_.getCourseTimeTable(std::move(query));
    });
  });
  on<LoadCourseTestSeries>([this](LoadCourseTestSeries event, Emitter<State>& emit) {
    return loadList<CourseTestSeriesLoading, NoCourseTestSeries, CourseTestSeriesLoaded>(
        emit, [this, event]() -> Future<std::vector<models::TestSeriesData>> {
          // This request is itself a coroutine, because the user id must be awaited before the
          // query can be built.
          auto user = co_await userId();
          Json query{{"courseid", event.courseId}, {"start", event.start}, {"userid", std::move(user)},
                     {"folder_wise_course", folderFlag(event.isFolderCourse)}};
          co_return co_await network_.getCourseTestSeries(std::move(query));
        });
  });
  on<LoadCourseQuiz>([this](LoadCourseQuiz event, Emitter<State>& emit) {
    return loadList<CourseQuizLoading, NoCourseQuiz, CourseQuizLoaded>(
        emit, [this, event]() -> Future<std::vector<models::QuizTitlesData>> {
          auto user = co_await userId();
          Json query{{"courseid", event.courseId}, {"userid", std::move(user)}};
          co_return co_await network_.getCourseQuiz(std::move(query));
        });
  });
  on<LoadCourseRecordedUpcoming>([this](LoadCourseRecordedUpcoming event, Emitter<State>& emit) -> Future<void> {
    // Does not use loadList, as the answer is not a plain list: it is emitted as loaded whatever
    // it holds, and the view has to deal with empty content.
    emit(CourseRecordedUpcomingLoading{});
    try {
      Json query{{"courseid", event.courseId}, {"start", event.start}};
      auto data = co_await network_.getCourseRecordedUpcoming(std::move(query));
      emit(CourseRecordedUpcomingLoaded{std::move(data)});
    } catch (...) {
      emit(PurchasedCourseError{errorText(std::current_exception())});
    }
  });
}

// Combines the live and upcoming classes, the first page of previous ones and the hide setting,
// one await after another. The event is taken by value so that it survives each suspension and its
// preloaded data can be moved out. A failure at any step, even in the last one, drops what was
// already fetched and ends in the tagged error.
Future<void> PurchasedCourseBloc::loadLiveUpcoming(LoadCourseLiveUpcoming event, Emitter<State>& emit) {
  emit(LiveUpcomingLoading{event.tag});
  try {
    models::CourseLiveUpcomingData data;
    // Preloaded data replaces the first request for a folder course only; for other courses it is
    // ignored. The previous classes are requested either way.
    if (event.isFolderCourse && event.preloaded) {
      data = std::move(*event.preloaded);
    } else if (event.isFolderCourse) {
      // The course key is course_id here but courseid in the branch below, so the two queries are
      // not interchangeable.
      Json query{{"course_id", event.courseId}, {"start", event.start}, {"live_status", "1,2"}};
      data = co_await network_.getFolderCourseLive(std::move(query));
    } else {
      Json query{{"courseid", event.courseId}, {"start", event.start}};
      data = co_await network_.getCourseLiveUpcoming(std::move(query));
    }
    auto user = co_await userId();
    // Start is fixed at 0 whatever event.start says; further pages are asked for with
    // LoadCoursePreviousLive.
    Json previousQuery{{"course_id", event.courseId}, {"start", "0"},
                       {"folder_wise_course", folderFlag(event.isFolderCourse)}, {"userid", std::move(user)}};
    auto previous = co_await network_.getPreviousLiveClasses(std::move(previousQuery));
    // With no live or upcoming class, two previous ones and hiding on, this test fails, and
    // LiveUpcomingLoaded goes out with all three lists empty instead of NoLiveUpcoming.
    if (previous.empty() && data.live.empty() && data.upcoming.empty()) {
      emit(NoLiveUpcoming{event.tag});
      co_return;
    }
    // Hiding applies after the emptiness test: hidden previous classes still count as content.
    if (co_await previousLiveHidden()) previous.clear();
    emit(LiveUpcomingLoaded{std::move(data), std::move(previous), event.tag});
  } catch (...) {
    emit(PurchasedCourseError{errorText(std::current_exception()), event.tag});
  }
}

}  // namespace app

// These three lines mirror the EXTERN lines at the end of the header; a renamed type has to change
// in both places.
ENGINE_BLOC_INSTANTIATE(app::PurchasedCourseEvent, app::PurchasedCourseState);
ENGINE_BLOC_PROVIDER_INSTANTIATE(app::PurchasedCourseBloc);
ENGINE_BLOC_VIEWS_INSTANTIATE(app::PurchasedCourseBloc);
