#pragma once

#include <optional>
#include <string>

#include "app/models/catalogue/all_course_data.h"
#include "engine/views/stateful_view.h"

namespace engine {
class ScrollController;
}

namespace app {

struct ChatInputFieldOptions {
  std::string roomId{};  // empty in the institute chat
  bool isFolderCourse = false;
  bool isGroupChat = false;
  engine::ScrollController* scrollController = nullptr;  // the chat list's, scrolled to the newest after a send
  std::optional<models::AllCourseData> course{};
};

// The bottom row of a chat: the attachment button (an image), the message box with its send
// button, and the voice recorder. Texts are followed by a notification to the institute.
class ChatInputField final : public engine::StatefulView, public ChatInputFieldOptions {
 public:
  explicit ChatInputField(ChatInputFieldOptions options) : ChatInputFieldOptions(std::move(options)) {}
  std::unique_ptr<engine::StateBase> createState() const override;
};

// The admin notification after a text, as posted to post/sendAdminNotification. None in a
// group chat opened without its course.
struct AdminNotificationValues {
  std::string userName, userId, cd;
  std::int64_t now = 0;
};
std::optional<models::Json> adminNotificationBody(const ChatInputFieldOptions& field, const std::string& text,
                                                  const AdminNotificationValues& values);

}  // namespace app
