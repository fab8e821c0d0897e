#pragma once

#include <chrono>
#include <string>
#include <vector>

#include "app/models/chat/chat_data.h"

namespace app::models {

// Oldest first; equal times keep their order.
void sortByPostedAt(std::vector<ChatData>& messages);

// The messages of `incoming` that no shown message repeats (same `postedAt`, sender and text),
// in their order. Live windows and overlapping pages deliver messages again; this keeps them
// from showing twice.
std::vector<ChatData> unseenMessages(const std::vector<ChatData>& shown, const std::vector<ChatData>& incoming);

// Adds what `incoming` holds that is not shown yet and re-sorts; false when nothing was new.
bool mergeUnseen(std::vector<ChatData>& shown, std::vector<ChatData> incoming);

// One local calendar day of a chat: its heading key ("dd MMMM yyyy") and its messages, oldest
// first.
struct ChatDay {
  std::string key;
  std::vector<ChatData> messages;
};

// The messages by local day, the days in date order.
std::vector<ChatDay> chatDays(const std::vector<ChatData>& messages);

// The local day of a moment in the form the chat lists head their days with.
std::string chatDayKey(std::chrono::system_clock::time_point moment);
std::string chatDayKey(std::int64_t postedAtMs);

}  // namespace app::models
