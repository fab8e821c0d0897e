#pragma once

#include <memory>
#include <string>

#include "engine/views/stateful_view.h"
#include "engine/widgets/platform_views.h"

namespace app {

struct YoutubeEmbedOptions {
  bool showControlsAtStart = true;
  bool forceHighDefinition = false;
};

// The YouTube embed player for a video id: plays on its own with English captions, started at 0.
// The controller it hands over pauses the video.
engine::ViewRef youtubeEmbed(const std::string& videoId, YoutubeEmbedOptions options,
                             std::function<void(std::shared_ptr<engine::WebViewController>)> onCreated);
std::string youtubeEmbedAddress(const std::string& videoId, YoutubeEmbedOptions options);
// Pauses what the embed page plays; nothing when the page is gone.
void pauseYoutube(const std::shared_ptr<engine::WebViewController>& controller);

// A plain YouTube video with its title under it.
class PlayerOneYoutube final : public engine::StatefulView {
 public:
  PlayerOneYoutube(std::string url, std::string title) : url(std::move(url)), title(std::move(title)) {}
  std::string url, title;
  std::unique_ptr<engine::StateBase> createState() const override;
};

}  // namespace app
