/*
 * Answers a request for the courses inside a combo course: it emits loading, reads the stored user
 * id, queries the server with it and ends with courses, no data or an error. The request's tag
 * goes into each of these states, so a listener can match an answer to its request.
 */
#include "app/blocs/sub_folder_courses/sub_folder_courses_bloc.h"

#include "app/helpers/error_text.h"
#include "app/models/json.h"
#include "app/storage/local_repo.h"

namespace app {

using engine::Emitter;
using engine::Future;

SubFolderCoursesBloc::SubFolderCoursesBloc(NetworkHelper network)
    : Bloc(SubFolderCoursesInitialState{}), network_(std::move(network)) {
  on<LoadSubFolderCoursesEvent>([this](LoadSubFolderCoursesEvent event, Emitter<SubFolderCoursesState>& emit) -> Future<void> {
    emit(SubFolderCoursesLoadingState{event.tag});
    // The try also covers the user id lookup, so a failed read there ends in the error state too.
    try {
      storage::LocalRepo repo;
      auto userId = co_await repo.getUserId();
      models::Json query{{"item_type", event.itemType}, {"userid", std::move(userId)}, {"course_id", event.courseId}};
      auto reply = co_await network_.getSubFolderCourses(std::move(query));
      if (reply.data.empty())
        emit(SubFolderCoursesNoDataState{event.tag});
      else
        emit(SubFolderCoursesLoadedState{std::move(reply.data), event.tag});
    } catch (...) {
      emit(SubFolderCoursesErrorState{errorText(std::current_exception()), event.tag});
    }
  });
}

}  // namespace app

ENGINE_BLOC_INSTANTIATE(app::SubFolderCoursesEvent, app::SubFolderCoursesState);
ENGINE_BLOC_PROVIDER_INSTANTIATE(app::SubFolderCoursesBloc);
ENGINE_BLOC_VIEWS_INSTANTIATE(app::SubFolderCoursesBloc);
