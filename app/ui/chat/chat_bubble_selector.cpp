/*
 * Turns one chat message into a card on the left or right of the list, or into nothing. The
 * message's time is formatted and its side chosen first; the view for that side then picks a body
 * by message kind and passes it to onSide, which places and colours the card. The two sides treat
 * the time differently: the institute's card draws it under the body, while the own card hands it
 * to the body to draw.
 */
#include "app/ui/chat/chat_bubble_selector.h"

#include <algorithm>
#include <chrono>

#include "app/config/default_config.h"
#include "app/config/flavor_config.h"
#include "app/helpers/blank_text.h"
#include "app/helpers/date_helpers.h"
#include "app/ui/chat/chat_bubbles.h"
#include "app/ui/chat/community_poll.h"
#include "app/ui/material_icon.h"
#include "engine/views/theme.h"
#include "engine/widgets/widgets.h"

using namespace engine;

namespace app {

namespace {

using models::ChatMessageKind;

constexpr Color instituteCard = Color(0xFFF1F3F6);
constexpr Color ownCard = Color(0xFF263238);

// A card that is as wide as its body, from 50 up to 300 pixels, on its side of the row.
ViewRef onSide(BuildContext& context, bool left, Color colour, ViewRef body) {
  const double rowWidth = MediaQuery::of(context).size.width;
  // The spacer takes what a 300 pixel card and its two 8 pixel margins leave over. On a row 400
  // wide it is 400 - 300 - 16 = 84; on one narrower than 316 it is held at 0, since a width must
  // not be negative.
  const double rest = std::max(0.0, rowWidth - 300 - 16);
  ViewRef card = Container({.padding = EdgeInsets::all(8), .margin = EdgeInsets::symmetric(8, 3),
                            .decoration = BoxDecoration{.color = colour, .borderRadius = BorderRadius::circular(10)},
                            .child = std::move(body)});
  Views row;
  // The spacer stands on the side away from the card, so it pushes an own card right and keeps an
  // institute card left.
  if (!left) row.push_back(SizedBox({.width = rest}));
  row.push_back(Flexible({.child = Container({.child = card})}));
  if (left) row.push_back(SizedBox({.width = rest}));
  return Row({.mainAxisAlignment = left ? MainAxisAlignment::start : MainAxisAlignment::end,
              .crossAxisAlignment = CrossAxisAlignment::start, .children = std::move(row)});
}

// postedAt counts milliseconds since the epoch; passed as seconds it would give a wrong time.
std::string timeText(std::int64_t postedAt) {
  return UIHelper::getFormattedDate(std::chrono::system_clock::time_point(std::chrono::milliseconds(postedAt)), "HH:mm");
}

}  // namespace

// In a group chat with a known id, only a non-admin message carrying that id is own; with id "7",
// a message from "8" goes left. Otherwise the sender's id is not looked at, and each non-admin
// message counts as own.
ChatSide chatSideOf(const models::ChatData& message, bool isGroupChat, const std::optional<std::string>& userId) {
  if (isGroupChat && userId) return message.isAdmin() || message.userId != *userId ? ChatSide::institute : ChatSide::own;
  if (!message.isAdmin()) return ChatSide::own;
  // Reached only by admin messages outside the group rule above, so a group chat whose user id is
  // known never hides anything.
  if (DefaultConfig::inReviewMode() && message.userComment != FlavorConfig::instance().customHelpChatMessage) return ChatSide::hidden;
  return ChatSide::institute;
}

ViewRef chatSenderHeader(const std::optional<std::string>& userId, const std::optional<std::string>& userName) {
  const TextStyle style{.color = Color(0xFF455A64), .fontSize = 12, .fontWeight = FontWeight::bold};
  // An absent id does not equal "-1", so it takes the name branch, where an absent name leaves
  // just the dot.
  if (userId == "-1")
    return Row({.mainAxisSize = MainAxisSize::min,
                .children = {Text("Admin ", {.style = style}), Icon(materialIcon("verified"), {.size = 14, .color = Color(0xFF1E88E5)})}});
  return Row({.mainAxisSize = MainAxisSize::min,
              .children = {Text(userName.value_or(""), {.style = style}), Text(" \u2022", {.style = style})}});
}

ViewRef ChatBubbleSelector::build(BuildContext&) const {
  const std::string time = timeText(message.postedAt);
  switch (chatSideOf(message, isGroupChat, userId)) {
    case ChatSide::institute: return std::make_shared<AdminChatBubbleSelector>(message, time);
    case ChatSide::own: return std::make_shared<UserChatBubbleSelector>(message, time);
    case ChatSide::hidden: break;
  }
  return SizedBox::shrink();
}

ViewRef AdminChatBubbleSelector::build(BuildContext& context) const {
  const std::string text = message.userComment.value_or("");
  const std::string url = message.url.value_or("");
  ViewRef body;
  // The image and live-class bodies get the whole message because they read more of it than url
  // and text.
  switch (message.kind()) {
    case ChatMessageKind::poll: body = std::make_shared<CommunityPoll>(message); break;
    case ChatMessageKind::liveClass: body = std::make_shared<AdminLiveClassChatBubble>(message, text); break;
    case ChatMessageKind::video: body = std::make_shared<AdminVideoChatBubble>(url, text); break;
    case ChatMessageKind::voice: body = std::make_shared<AdminVoiceChatBubble>(url); break;
    case ChatMessageKind::pdf: body = std::make_shared<AdminPdfChatBubble>(url, text); break;
    case ChatMessageKind::image: body = std::make_shared<AdminChatImageBubble>(message); break;
    case ChatMessageKind::text: body = std::make_shared<AdminChatBubble>(text); break;
  }
  return onSide(context, true, instituteCard,
                Column({.crossAxisAlignment = CrossAxisAlignment::start, .mainAxisSize = MainAxisSize::min,
                        .children = {chatSenderHeader(message.userId, message.userName), SizedBox({.height = 4}), body,
                                     Align({.alignment = Alignments::bottomRight,
                                            .child = Text(time, {.style = TextStyle{.color = Colors::grey, .fontSize = 11}})})}}));
}

ViewRef UserChatBubbleSelector::build(BuildContext& context) const {
  const std::string url = message.url.value_or("");
  ViewRef body;
  // The student's own poll or live-class message is drawn as what else it carries.
  switch (message.kind()) {
    case ChatMessageKind::video: body = std::make_shared<UserVideoChatBubble>(url, time); break;
    case ChatMessageKind::voice: body = std::make_shared<UserVoiceChatBubble>(url, time); break;
    case ChatMessageKind::pdf: body = std::make_shared<UserPdfChatBubble>(url, time); break;
    default:
      // Text, image, poll and live-class messages all arrive here. A picture wins over the
      // comment, which is then not shown; a missing or blank picture falls back to the text
      // bubble, even for an image message.
      if (!message.image || isBlank(*message.image))
        body = std::make_shared<UserChatBubble>(message.userComment.value_or(""), time);
      else
        body = std::make_shared<UserChatImageBubble>(*message.image, time);
  }
  return onSide(context, false, ownCard, body);
}

}  // namespace app
