#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/http/event_text.h"

namespace platform {

// The texts last read, so that alike events share one. Bounded in count and in bytes; a text
// larger than a chat-sized event is not held, and is its own.
class RecentTexts {
 public:
  // `text` as held: the one held already when alike.
  EventText share(std::string_view text);

 private:
  struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
  };
  std::unordered_map<std::string_view, EventText, Hash, std::equal_to<>> held_;  // keys view the held texts
  std::deque<std::string_view> order_;
  std::size_t bytes_ = 0;
};

}  // namespace platform
