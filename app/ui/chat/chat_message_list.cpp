/*
 * Turns a chat's messages into a reversed list with day headings, and glides that list back to its
 * newest end. Both functions work on the scroll controller the caller passes in, where offset 0 is
 * the newest message.
 */
#include "app/ui/chat/chat_message_list.h"

#include <chrono>

#include "app/models/chat/chat_days.h"
#include "app/ui/chat/chat_bubble_selector.h"
#include "app/ui/chat/chat_bubbles.h"
#include "engine/views/stateful_view.h"
#include "engine/widgets/widgets.h"

using namespace engine;

namespace app {

ViewRef chatMessageList(const std::vector<models::ChatData>& messages, ScrollController& controller, ChatMessageListOptions options) {
  // Oldest first with the day headings, then turned round for the reversed list.
  Views items;
  for (auto& day : models::chatDays(messages)) {
    items.push_back(chatDateSeparator(day.key));
    for (auto& message : day.messages)
      items.push_back(std::make_shared<ChatBubbleSelector>(
          ChatBubbleSelectorOptions{.message = std::move(message), .isGroupChat = options.isGroupChat, .userId = options.userId}));
  }
  // Days A and B give A, a1, a2, B, b1, which turns into b1, B, a2, a1, A. Drawn from the bottom
  // up, each heading again stands above its own messages.
  std::reverse(items.begin(), items.end());
  return std::make_shared<ListView>(std::move(items), ScrollViewOptions{.controller = &controller, .reverse = true, .onScroll = std::move(options.onScroll)});
}

void followNewMessages(StateBase& state, ScrollController& controller) {
  state.addPostFrameCallback([&controller] {
    // The offset can be read only while a list is attached.
    if (!controller.hasClients() || controller.offset() > 200) return;
    controller.animateTo(0, std::chrono::milliseconds(300), Curves::easeOut).ignore();
  });
}

}  // namespace app
