#include "platform/http/recent_texts.h"

#include <string>

namespace platform {

namespace {

// Enough for a burst of chat-sized events in flight to a room's listeners.
constexpr std::size_t kHeldTexts = 1024;
constexpr std::size_t kHeldBytes = 1u << 20;
constexpr std::size_t kLargestHeld = 64u << 10;

}  // namespace

RecentTexts::RecentTexts() : held_(kHeldTexts, kHeldBytes) {}

EventText RecentTexts::share(std::string_view text) {
  if (const EventText* known = held_.find(text)) return *known;
  EventText made{std::string(text)};
  if (text.size() <= kLargestHeld) held_.put(made.str(), made, text.size());
  return made;
}

}  // namespace platform
