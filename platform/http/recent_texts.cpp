#include "platform/http/recent_texts.h"

namespace platform {

namespace {

// Enough for a burst of chat-sized events in flight to a room's listeners.
constexpr std::size_t kHeldTexts = 1024;
constexpr std::size_t kHeldBytes = 1u << 20;
constexpr std::size_t kLargestHeld = 64u << 10;

}  // namespace

EventText RecentTexts::share(std::string_view text) {
  if (auto it = held_.find(text); it != held_.end()) return it->second;
  EventText made{std::string(text)};
  if (text.size() > kLargestHeld) return made;
  const std::string_view key = made.str();
  held_.emplace(key, made);
  order_.push_back(key);
  bytes_ += key.size();
  while (order_.size() > kHeldTexts || bytes_ > kHeldBytes) {
    bytes_ -= order_.front().size();
    held_.erase(order_.front());
    order_.pop_front();
  }
  return made;
}

}  // namespace platform
