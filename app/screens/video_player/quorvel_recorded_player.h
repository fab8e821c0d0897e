#pragma once

#include <memory>

#include "app/screens/video_player/player_targets.h"
#include "engine/views/stateful_view.h"

namespace app {

// A recorded item played on the streaming host's player page, in a web view behind the
// watch-count check: the page address is the item's player address followed by its token,
// requested with the player Referer and the item's cookie. Taps on the page's top corners are
// kept from it; a button switches full screen (the window's too; back leaves it first). Below:
// the title, the action row and the timestamps (or the comments), or the item's PDF. The page
// reports the position of its video element over a channel as it changes; closing stores the
// last one reported and reports it with the seconds the screen was open.
class QuorvelRecordedPlayer final : public engine::StatefulView {
 public:
  explicit QuorvelRecordedPlayer(QuorvelRecordedPlayerArgs args) : args(std::move(args)) {}
  QuorvelRecordedPlayerArgs args;
  std::unique_ptr<engine::StateBase> createState() const override;
};

}  // namespace app
