#pragma once

#include <string_view>

#include "platform/http/bounded_recent.h"
#include "platform/http/event_text.h"

namespace platform {

// The texts last read, so that alike events share one. Bounded in count and in bytes; a text
// larger than a chat-sized event is not held, and is its own.
class RecentTexts {
 public:
  RecentTexts();
  // `text` as held: the one held already when alike.
  EventText share(std::string_view text);

 private:
  BoundedRecent<std::string_view, EventText> held_;  // keys view the held texts
};

}  // namespace platform
