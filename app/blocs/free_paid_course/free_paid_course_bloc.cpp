/*
 * Handles the single load event: loading first, then data, no data or an error, according to how
 * the request ends.
 */
#include "app/blocs/free_paid_course/free_paid_course_bloc.h"

#include "app/helpers/error_text.h"
#include "app/models/json.h"

namespace app {

using engine::Emitter;
using engine::Future;

FreePaidCourseBloc::FreePaidCourseBloc(NetworkHelper network)
    : Bloc(FreePaidCourseInitial{}), network_(std::move(network)) {
  on<LoadFreePaidCourse>([this](LoadFreePaidCourse, Emitter<FreePaidCourseState>& emit) -> Future<void> {
    emit(FreePaidCourseLoading{});
    try {
      // The event has no parameters, hence the empty object.
      auto courses = co_await network_.getFreePaidCourse(models::Json::object());
      // Checked before the list is moved, so that the loaded state is not emitted with an empty
      // list.
      if (courses.empty())
        emit(FreePaidCourseNoData{});
      else
        emit(FreePaidCourseLoaded{std::move(courses)});
    } catch (...) {
      emit(FreePaidCourseError{errorText(std::current_exception())});
    }
  });
}

}  // namespace app

ENGINE_BLOC_INSTANTIATE(app::FreePaidCourseEvent, app::FreePaidCourseState);
ENGINE_BLOC_PROVIDER_INSTANTIATE(app::FreePaidCourseBloc);
ENGINE_BLOC_VIEWS_INSTANTIATE(app::FreePaidCourseBloc);
