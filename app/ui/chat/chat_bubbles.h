#pragma once

#include <optional>
#include <string>

#include "app/helpers/live_video_helper.h"
#include "app/models/chat/chat_data.h"
#include "engine/views/stateful_view.h"
#include "engine/views/stateless_view.h"
#include "engine/views/text_style.h"

// The bodies of chat bubbles, by message kind. Institute-side bodies take the caption, own-side
// bodies the time text.
namespace app {

// Text: every "<br>" a line break, links tappable. The institute's at 14 on a light card (one
// line break appended), the student's at 18 in white on the dark card.
engine::ViewRef ChatTextRenderer(engine::BuildContext& context, const std::string& text);
engine::ViewRef UserChatTextRenderer(engine::BuildContext& context, const std::string& text);

class AdminChatBubble final : public engine::StatelessView {
 public:
  explicit AdminChatBubble(std::string text) : text(std::move(text)) {}
  std::string text;
  engine::ViewRef build(engine::BuildContext& context) const override;
};

class UserChatBubble final : public engine::StatelessView {
 public:
  UserChatBubble(std::string text, std::string time) : text(std::move(text)), time(std::move(time)) {}
  std::string text, time;
  engine::ViewRef build(engine::BuildContext& context) const override;
};

class AdminChatImageBubble final : public engine::StatelessView {
 public:
  explicit AdminChatImageBubble(models::ChatData message) : message(std::move(message)) {}
  models::ChatData message;
  engine::ViewRef build(engine::BuildContext& context) const override;
};

class UserChatImageBubble final : public engine::StatelessView {
 public:
  UserChatImageBubble(std::string image, std::string time) : image(std::move(image)), time(std::move(time)) {}
  std::string image, time;
  engine::ViewRef build(engine::BuildContext& context) const override;
};

// PDF and video: the institute's with a caption, the student's with the time. A tap opens the
// PDF viewer or the video player.
class AdminPdfChatBubble final : public engine::StatelessView {
 public:
  AdminPdfChatBubble(std::string url, std::string caption) : url(std::move(url)), caption(std::move(caption)) {}
  std::string url, caption;
  engine::ViewRef build(engine::BuildContext& context) const override;
};

class UserPdfChatBubble final : public engine::StatelessView {
 public:
  UserPdfChatBubble(std::string url, std::string time) : url(std::move(url)), time(std::move(time)) {}
  std::string url, time;
  engine::ViewRef build(engine::BuildContext& context) const override;
};

class AdminVideoChatBubble final : public engine::StatelessView {
 public:
  AdminVideoChatBubble(std::string url, std::string caption) : url(std::move(url)), caption(std::move(caption)) {}
  std::string url, caption;
  engine::ViewRef build(engine::BuildContext& context) const override;
};

class UserVideoChatBubble final : public engine::StatelessView {
 public:
  UserVideoChatBubble(std::string url, std::string time) : url(std::move(url)), time(std::move(time)) {}
  std::string url, time;
  engine::ViewRef build(engine::BuildContext& context) const override;
};

// A live class posted into the chat: its picture (or a television icon) opens the class.
class AdminLiveClassChatBubble final : public engine::StatelessView {
 public:
  AdminLiveClassChatBubble(models::ChatData message, std::string caption) : message(std::move(message)), caption(std::move(caption)) {}
  models::ChatData message;
  std::string caption;
  engine::ViewRef build(engine::BuildContext& context) const override;
};

// Voice messages: a player of their own (play, pause, seek, counter), released with the bubble.
class AdminVoiceChatBubble final : public engine::StatefulView {
 public:
  explicit AdminVoiceChatBubble(std::string url) : url(std::move(url)) {}
  std::string url;
  std::unique_ptr<engine::StateBase> createState() const override;
};

class UserVoiceChatBubble final : public engine::StatefulView {
 public:
  UserVoiceChatBubble(std::string url, std::string time) : url(std::move(url)), time(std::move(time)) {}
  std::string url, time;
  std::unique_ptr<engine::StateBase> createState() const override;
};

// The day heading of chat lists: "Today", "Yesterday" (the day of now less 86400 s) or the key.
std::string chatDateLabel(const std::string& dayKey, std::chrono::system_clock::time_point now);
engine::ViewRef chatDateSeparator(const std::string& dayKey);

}  // namespace app
