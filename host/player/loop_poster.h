#pragma once

#include "engine/core/event_loop.h"
#include "host/player/player.h"

namespace host::player {

// A poster into the loop's inbox: the player's threads hand their reports to the UI thread.
// Reports that arrive after the loop has closed are dropped.
inline Player::Poster postTo(engine::EventLoop& loop) {
  return [inbox = loop.inbox()](Player::Task task) { inbox->post(std::move(task)); };
}

}  // namespace host::player
