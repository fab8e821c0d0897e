/*
 * Loads a free subject's chapters and a chapter's items. Each handler wraps its request in a
 * closure and leaves the emitting to loadFreeCourseList, choosing the states through template
 * arguments.
 */
#include "app/blocs/free_course_subject/free_course_subject_bloc.h"

#include "app/api/network_helper.h"
#include "app/blocs/free_courses/list_load.h"
#include "app/models/json.h"

namespace app {

using engine::Emitter;
using models::Json;
using State = FreeCourseSubjectState;

namespace {

// One error state serves both loads and holds just the message.
State errorOf(std::string message) { return FreeCourseSubjectError{std::move(message)}; }

}  // namespace

FreeCourseSubjectBloc::FreeCourseSubjectBloc(NetworkHelper network)
    : Bloc(FreeCourseSubjectInitial{}), network_(std::move(network)) {
  on<LoadFreeCourseTopics>([this](LoadFreeCourseTopics event, Emitter<State>& emit) {
    // A std::function rather than a bare lambda, since loadFreeCourseList deduces its item type
    // from it. It holds copies of network and event because the load can outlast this handler
    // call.
    std::function request = [network = network_, event]() mutable {
      return network.getFreeCoursesTopics(Json{{"subjectid", event.subjectId}, {"examid", event.examId}});
    };
    return loadFreeCourseList<FreeCourseTopicsLoading, FreeCourseTopicsLoaded, NoFreeCourseTopics>(
        emit, std::move(request), errorOf);
  });
  on<LoadFreeCourseRecorded>([this](LoadFreeCourseRecorded event, Emitter<State>& emit) {
    std::function request = [network = network_, event]() mutable {
      // Besides the three ids from the event it sends a fixed start of "-1".
      return network.getFreeCoursesRecorded(Json{
          {"subjectid", event.subjectId}, {"examid", event.examId}, {"topicid", event.topicId}, {"start", "-1"}});
    };
    return loadFreeCourseList<FreeCourseRecordedLoading, FreeCourseRecordedLoaded, NoFreeCourseRecorded>(
        emit, std::move(request), errorOf);
  });
}

}  // namespace app

ENGINE_BLOC_INSTANTIATE(app::FreeCourseSubjectEvent, app::FreeCourseSubjectState);
ENGINE_BLOC_PROVIDER_INSTANTIATE(app::FreeCourseSubjectBloc);
ENGINE_BLOC_VIEWS_INSTANTIATE(app::FreeCourseSubjectBloc);
