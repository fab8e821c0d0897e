#pragma once

#include <memory>
#include <string>

#include "app/models/content/media_content_records.h"
#include "app/screens/video_player/player_targets.h"
#include "engine/views/stateful_view.h"
#include "engine/views/stateless_view.h"

namespace app {

// The audio classes, one card each; asked for when the screen is made.
class Audio final : public engine::StatefulView {
 public:
  explicit Audio(std::string title) : title(std::move(title)) {}
  std::string title;
  std::unique_ptr<engine::StateBase> createState() const override;
};

// One audio class: its picture, its title and "Play", which opens the recorded player on the
// deciphered address without the completion toggle.
class AudioCard final : public engine::StatelessView {
 public:
  explicit AudioCard(models::AudioData audio) : audio(std::move(audio)) {}
  models::AudioData audio;
  engine::ViewRef build(engine::BuildContext& context) const override;
};

// What "Play" opens the player with; fails when the address is not in the enciphered form.
RecordedVideoPlayerArgs audioPlayerArgs(const models::AudioData& audio);

}  // namespace app
