/*
 * Fetches the class timetable of the stored student and reports loading, then the list, no data or
 * an error. The event's type goes into the query unchanged, and the request is made by a media
 * function that is given the bloc's network helper.
 */
#include "app/blocs/timetable_video/timetable_video_bloc.h"

#include "app/api/media_content_endpoints.h"
#include "app/helpers/error_text.h"
#include "app/models/json.h"
#include "app/storage/local_repo.h"

namespace app {

using engine::Emitter;
using engine::Future;

TimetableVideoBloc::TimetableVideoBloc(NetworkHelper network) : Bloc(TimetableInitial{}), network_(std::move(network)) {
  on<LoadVideoTimetable>(
      [this](LoadVideoTimetable event, Emitter<TimetableVideoState>& emit) { return _loadVideoTimetable(std::move(event), emit); });
}

// Takes the event by value, because the coroutine goes on after the lambda that started it has
// returned.
Future<void> TimetableVideoBloc::_loadVideoTimetable(LoadVideoTimetable event, Emitter<TimetableVideoState>& emit) {
  emit(VideoTimetableLoading{});
  try {
    storage::LocalRepo repo;
    // Read inside the try, so a failed read ends in the error state instead of leaving the loading
    // state standing.
    const std::string userId = co_await repo.getUserId();
    // This edition leaves the free classes out of the timetable.
    models::Json query = {{"userid", userId}, {"type", event.type}, {"include_free_classes", "0"}};
    auto list = co_await media_content::getVideoTimetable(network_, std::move(query));
    if (list.empty()) emit(VideoTimetableNoData{});
    else emit(VideoTimetableLoaded{std::move(list)});
  } catch (...) {
    emit(VideoTimetableError{errorText(std::current_exception())});
  }
}

}  // namespace app

ENGINE_BLOC_INSTANTIATE(app::TimetableVideoEvent, app::TimetableVideoState);
ENGINE_BLOC_PROVIDER_INSTANTIATE(app::TimetableVideoBloc);
ENGINE_BLOC_VIEWS_INSTANTIATE(app::TimetableVideoBloc);
