/*
 * Fetches the audio list from a given start and emits loading, then the list, no data or an error
 * with its text. Each load replaces the state before it; lists are not joined.
 */
#include "app/blocs/audio/audio_bloc.h"

#include "app/api/media_content_endpoints.h"
#include "app/helpers/error_text.h"
#include "app/models/json.h"

namespace app {

using engine::Emitter;
using engine::Future;

AudioBloc::AudioBloc(NetworkHelper network) : Bloc(AudioInitial{}), network_(std::move(network)) {
  on<LoadAudio>([this](LoadAudio event, Emitter<AudioState>& emit) { return _loadAudio(std::move(event), emit); });
}

Future<void> AudioBloc::_loadAudio(LoadAudio event, Emitter<AudioState>& emit) {
  emit(AudioLoading{});
  try {
    // `start` goes out as the text it came as, without a check of its form.
    models::Json query = {{"start", event.start}};
    auto list = co_await media_content::getAudio(network_, std::move(query));
    // An empty list has its own state, so AudioLoaded has at least one item.
    if (list.empty()) emit(AudioNoData{});
    else emit(AudioLoaded{std::move(list)});
  } catch (...) {
    emit(AudioError{errorText(std::current_exception())});
  }
}

}  // namespace app

ENGINE_BLOC_INSTANTIATE(app::AudioEvent, app::AudioState);
ENGINE_BLOC_PROVIDER_INSTANTIATE(app::AudioBloc);
ENGINE_BLOC_VIEWS_INSTANTIATE(app::AudioBloc);
