#include "app/screens/video_player/ks_player/ks_player_actions.h"

#include "engine/widgets/layout.h"

namespace app {

// The recorded players' action row takes this place when it lands; until then the panel keeps
// an empty row where it goes.
KsPlayerActionsBuilder ksPlayerActions(const KSPLayerArgs&) {
  return [](const CourseRemoteConfig&) -> engine::ViewRef { return engine::SizedBox(engine::SizedBoxOptions{}); };
}

}  // namespace app
