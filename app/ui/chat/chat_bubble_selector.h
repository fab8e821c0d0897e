#pragma once

#include <optional>
#include <string>

#include "app/models/chat/chat_data.h"
#include "engine/views/stateless_view.h"

namespace app {

struct ChatBubbleSelectorOptions {
  models::ChatData message;
  bool isGroupChat = false;
  // In a group chat, the student's own id once read; until then messages stand as in the
  // institute chat.
  std::optional<std::string> userId{};
};

// One chat message on its side: the institute's and other members' on the left, the student's
// own on the right, with the body its kind needs.
class ChatBubbleSelector final : public engine::StatelessView, public ChatBubbleSelectorOptions {
 public:
  explicit ChatBubbleSelector(ChatBubbleSelectorOptions options) : ChatBubbleSelectorOptions(std::move(options)) {}
  engine::ViewRef build(engine::BuildContext& context) const override;
};

// Which side a message stands on, and whether it is drawn at all (review mode hides the
// institute's messages of the help chat, all but the welcome).
enum class ChatSide { institute, own, hidden };
ChatSide chatSideOf(const models::ChatData& message, bool isGroupChat, const std::optional<std::string>& userId);

// The institute side's card: sender line, body, time.
class AdminChatBubbleSelector final : public engine::StatelessView {
 public:
  AdminChatBubbleSelector(models::ChatData message, std::string time) : message(std::move(message)), time(std::move(time)) {}
  models::ChatData message;
  std::string time;
  engine::ViewRef build(engine::BuildContext& context) const override;
};

// The student's own dark card.
class UserChatBubbleSelector final : public engine::StatelessView {
 public:
  UserChatBubbleSelector(models::ChatData message, std::string time) : message(std::move(message)), time(std::move(time)) {}
  models::ChatData message;
  std::string time;
  engine::ViewRef build(engine::BuildContext& context) const override;
};

// "Admin " with the check mark for the institute, else the sender's name and a dot.
engine::ViewRef chatSenderHeader(const std::optional<std::string>& userId, const std::optional<std::string>& userName);

}  // namespace app
