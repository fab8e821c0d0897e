/*
 * Fetches the linked courses on each load event and emits loaded, no data or error. The bloc is
 * constructed in its loading state, so before the first event it already reads as loading.
 */
#include "app/blocs/linked_courses/linked_courses_bloc.h"

#include "app/helpers/error_text.h"

namespace app {

using engine::Emitter;
using engine::Future;

LinkedCoursesBloc::LinkedCoursesBloc(NetworkHelper network) : Bloc(LinkedCoursesLoading{}), network_(std::move(network)) {
  on<LoadLinkedCourses>([this](LoadLinkedCourses, Emitter<LinkedCoursesState>& emit) -> Future<void> {
    // Needed for a repeated load, which starts from the result of the one before.
    emit(LinkedCoursesLoading{});
    try {
      auto courses = co_await network_.getLinkedCourses();
      if (courses.empty())
        emit(LinkedCoursesNoData{});
      else
        emit(LinkedCoursesLoaded{std::move(courses)});
    } catch (...) {
      emit(LinkedCoursesError{errorText(std::current_exception())});
    }
  });
}

}  // namespace app

ENGINE_BLOC_INSTANTIATE(app::LinkedCoursesEvent, app::LinkedCoursesState);
ENGINE_BLOC_PROVIDER_INSTANTIATE(app::LinkedCoursesBloc);
ENGINE_BLOC_VIEWS_INSTANTIATE(app::LinkedCoursesBloc);
