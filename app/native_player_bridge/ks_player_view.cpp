#include "app/native_player_bridge/ks_player_view.h"

#include "app/native_player_bridge/platform_player_builder.h"
#include "engine/widgets/platform_views.h"

namespace app {

engine::ViewRef KsPlayerView::build(engine::BuildContext&) const {
  // The parameters travel in the standard message codec, the factory's argument codec.
  return engine::PlatformView(
      "KSPLayerView",
      {.creationParams = PlatformPlayerBuilder::buildCreationParams(
                                      config.isDownloaded, config.referer, config.title, config.videoUrl, config.watermark),
                                  .onPlatformViewCreated = onViewCreated});
}

}  // namespace app
