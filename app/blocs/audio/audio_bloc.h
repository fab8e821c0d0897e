/*
 * Declares the audio bloc with its event and states. A LoadAudio event leads to AudioLoading and
 * then to one of AudioLoaded, AudioNoData or AudioError. The states compare by value, the loaded
 * one by its whole list.
 */
#pragma once

#include <string>
#include <variant>
#include <vector>

#include "app/api/network_helper.h"
#include "app/models/content/media_content_records.h"
#include "engine/bloc/bloc.h"
#include "engine/views/bloc_builder.h"
#include "engine/views/provider.h"

namespace app {

struct LoadAudio {
  std::string start;  // "-1": the whole list
  bool operator==(const LoadAudio&) const = default;
};
using AudioEvent = std::variant<LoadAudio>;

// Held from construction until the first LoadAudio.
struct AudioInitial {
  bool operator==(const AudioInitial&) const = default;
};
struct AudioLoading {
  bool operator==(const AudioLoading&) const = default;
};
struct AudioLoaded {
  // Only the items of the latest reply, not those of earlier loads.
  std::vector<models::AudioData> list;
  bool operator==(const AudioLoaded&) const = default;
};
struct AudioNoData {
  bool operator==(const AudioNoData&) const = default;
};
// Covers whatever the load throws, from the request to the reading of its reply.
struct AudioError {
  std::string message;
  bool operator==(const AudioError&) const = default;
};
using AudioState = std::variant<AudioInitial, AudioLoading, AudioLoaded, AudioNoData, AudioError>;

// The app-wide bloc of the audio classes.
class AudioBloc : public engine::Bloc<AudioEvent, AudioState> {
 public:
  explicit AudioBloc(NetworkHelper network);

 private:
  // Takes the event by value: the coroutine outlives the call that starts it and needs its own
  // copy.
  engine::Future<void> _loadAudio(LoadAudio event, engine::Emitter<AudioState>& emit);

  NetworkHelper network_;
};

}  // namespace app

ENGINE_BLOC_EXTERN(app::AudioEvent, app::AudioState);
ENGINE_BLOC_PROVIDER_EXTERN(app::AudioBloc);
ENGINE_BLOC_VIEWS_EXTERN(app::AudioBloc);
