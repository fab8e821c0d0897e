#pragma once

#include <cstdint>
#include <string>

// The channels between the app's media controllers and the host's players. Each kind has one
// channel that creates and disposes players ("create" → {"playerId"}, "dispose" {"playerId"})
// and one channel per player, named by its id, for its commands and (host to app) its events.
namespace engine::media {

inline constexpr const char* kVideoPlayerChannel = "brightfen/video_player";
inline constexpr const char* kAudioPlayerChannel = "brightfen/audio_player";
inline constexpr const char* kAudioRecorderChannel = "brightfen/audio_recorder";
// The platform view that shows a video player's pictures; creation parameters {"playerId"}.
inline constexpr const char* kVideoViewType = "brightfen/video_view";

// The recorder's answers when it cannot record; shown to the person as they are.
inline constexpr const char* kNoMicrophoneText = "No microphone was found. Connect one and try again.";
inline constexpr const char* kMicrophoneRefusedText =
    "The microphone could not be opened. Check that no other program uses it and that access is allowed.";

inline std::string playerChannel(const std::string& kind, std::int64_t playerId) {
  return kind + "/" + std::to_string(playerId);
}

}  // namespace engine::media
