/*
 * Packs the screen's arguments, configuration and download bucket into a function that builds the
 * actions row later, when the side panel draws its details. The panel can thus show the row
 * without knowing about the screen's arguments.
 */
#include "app/screens/video_player/ks_player/ks_player_actions.h"

#include "app/ui/video_player/action_row.h"
#include "engine/widgets/layout.h"

namespace app {

// A downloaded file without its item has nothing to act on: the panel keeps an empty row.
KsPlayerActionsBuilder ksPlayerActions(const KSPLayerArgs& args, std::shared_ptr<const ConfigurationModel> configuration,
                                       models::CourseWiseDownloadData bucket) {
  // Everything is captured by value, so the builder does not depend on the caller's args staying
  // alive. The course section passed in is ignored; the row receives the whole configuration
  // instead.
  return [args, configuration = std::move(configuration), bucket = std::move(bucket)](const CourseRemoteConfig&) -> engine::ViewRef {
    if (!args.model) return engine::SizedBox(engine::SizedBoxOptions{});
    return std::make_shared<ActionRow>(ActionRowOptions{.model = *args.model,
                                                        .contentItem = args.item,
                                                        .course = args.course,
                                                        .configuration = configuration,
                                                        .bucket = bucket,
                                                        .host = ActionRowHost::desktopPlayer,
                                                        .isDownloadedFile = args.isDownloaded});
  };
}

}  // namespace app
