/*
 * Answers a load event by emitting the loading state, awaiting the instructor list and emitting
 * one closing state: loaded, no data or error.
 */
#include "app/blocs/instructors/instructors_bloc.h"

#include "app/api/network_helper.h"
#include "app/helpers/error_text.h"
#include "app/models/json.h"

namespace app {

using engine::Emitter;
using engine::Future;

InstructorsBloc::InstructorsBloc(NetworkHelper network) : Bloc(InstructorsInitialState{}), network_(std::move(network)) {
  on<LoadInstructorsEvent>([this](LoadInstructorsEvent event, Emitter<InstructorsState>& emit) -> Future<void> {
    emit(InstructorsLoadingState{});
    try {
      // The event is held by value, so its course id is still there after the await for the loaded
      // state.
      models::Json query{{"course_id", event.courseId}, {"folder_wise_course", event.folderWiseCourse}};
      auto reply = co_await network_.getInstructorsList(std::move(query));
      if (reply.data.empty())
        emit(InstructorsNoDataState{});
      else
        emit(InstructorsLoadedState{std::move(reply.data), event.courseId});
    } catch (...) {
      // An exception from the query or the request ends here as text in the state.
      emit(InstructorsErrorState{errorText(std::current_exception())});
    }
  });
}

}  // namespace app

ENGINE_BLOC_INSTANTIATE(app::InstructorsEvent, app::InstructorsState);
ENGINE_BLOC_PROVIDER_INSTANTIATE(app::InstructorsBloc);
ENGINE_BLOC_VIEWS_INSTANTIATE(app::InstructorsBloc);
