#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/models/chat/chat_data.h"
#include "engine/views/view.h"

namespace engine {
class ScrollController;
class StateBase;
struct ScrollMetrics;
}

namespace app {

struct ChatMessageListOptions {
  bool isGroupChat = false;
  std::optional<std::string> userId{};  // the group chat's own id, once read
  // Every change of the offset (older pages load at the oldest end, the maximum extent).
  std::function<void(const engine::ScrollMetrics&)> onScroll{};
};

// The messages of a chat by local day, each day headed by its separator, drawn reversed: the
// newest message at the bottom, at scroll offset 0.
engine::ViewRef chatMessageList(const std::vector<models::ChatData>& messages, engine::ScrollController& controller,
                                ChatMessageListOptions options = {});

// Follows new messages: after the next frame, when the list is at most 200 pixels away from
// its newest end, it glides there (300 ms, easing out); a student reading further up stays.
void followNewMessages(engine::StateBase& state, engine::ScrollController& controller);

}  // namespace app
