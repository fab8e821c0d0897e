/*
 * Serves the four loads of the free-course catalogue: exams, subjects, live classes and upcoming
 * classes. Every handler copies what its request needs into a closure and passes it to
 * loadFreeCourseList with its own three states. Failures share one state type, so each handler
 * also gives errorOf the load it stands for.
 */
#include "app/blocs/free_courses/free_courses_bloc.h"

#include "app/api/network_helper.h"
#include "app/blocs/free_courses/list_load.h"
#include "app/models/json.h"

namespace app {

using engine::Emitter;
using engine::Future;
using models::Json;
using State = FreeCoursesState;

namespace {

// Binds the load now and takes the message when the request fails:
// errorOf(FreeCoursesLoad::subjects) called with "x" gives a FreeCoursesError with message "x" and
// load subjects.
auto errorOf(FreeCoursesLoad load) {
  return [load](std::string message) { return State{FreeCoursesError{std::move(message), load}}; };
}

}  // namespace

FreeCoursesBloc::FreeCoursesBloc(NetworkHelper network) : Bloc(FreeCoursesInitial{}), network_(std::move(network)) {
  on<LoadExamList>([this](LoadExamList, Emitter<State>& emit) {
    // Sends an empty object, as this event has no parameters. The std::function type lets
    // loadFreeCourseList deduce the item type, which it could not do from a bare lambda.
    std::function request = [network = network_]() mutable { return network.getFreeExam(Json::object()); };
    return loadFreeCourseList<ExamListLoading, ExamListLoaded, NoExamList>(emit, std::move(request),
                                                                           errorOf(FreeCoursesLoad::exams));
  });
  on<LoadFreeCourseSubject>([this](LoadFreeCourseSubject event, Emitter<State>& emit) {
    std::function request = [network = network_, examId = event.examId]() mutable {
      return network.getFreeCoursesSubject(Json{{"examid", examId}});
    };
    return loadFreeCourseList<FreeCoursesSubjectLoading, FreeCoursesSubjectLoaded, NoFreeCoursesSubject>(
        emit, std::move(request), errorOf(FreeCoursesLoad::subjects));
  });
  on<LoadFreeCourseLiveClasses>([this](LoadFreeCourseLiveClasses event, Emitter<State>& emit) {
    std::function request = [network = network_, event]() mutable {
      return network.getFreeCoursesLive(Json{{"start", event.start}, {"examid", event.examId}, {"type", event.type}});
    };
    // Separate state types keep this load apart from the upcoming one below, though both lists
    // hold the same item type.
    return loadFreeCourseList<FreeCoursesLiveClassesLoading, FreeCoursesLiveClassesLoaded, NoFreeCoursesLiveClasses>(
        emit, std::move(request), errorOf(FreeCoursesLoad::liveClasses));
  });
  on<LoadFreeCourseLiveUpcoming>([this](LoadFreeCourseLiveUpcoming event, Emitter<State>& emit) {
    std::function request = [network = network_, event]() mutable {
      return network.getFreeCoursesLiveUpcoming(Json{{"start", event.start}, {"examid", event.examId}});
    };
    return loadFreeCourseList<FreeCoursesLiveUpcomingLoading, FreeCoursesLiveUpcomingLoaded, NoFreeCoursesLiveUpcoming>(
        emit, std::move(request), errorOf(FreeCoursesLoad::liveUpcoming));
  });
}

}  // namespace app

ENGINE_BLOC_INSTANTIATE(app::FreeCoursesEvent, app::FreeCoursesState);
ENGINE_BLOC_PROVIDER_INSTANTIATE(app::FreeCoursesBloc);
ENGINE_BLOC_VIEWS_INSTANTIATE(app::FreeCoursesBloc);
