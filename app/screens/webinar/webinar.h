#pragma once

#include <string>

#include "engine/views/stateful_view.h"

namespace app {

// A webinar watched on the outside service's player page, in the app's frame. The page's first
// word that the session is over for this viewer (ended, left, removed, open elsewhere) is shown
// and closes the screen.
class Webinar final : public engine::StatefulView {
 public:
  explicit Webinar(std::string url) : url(std::move(url)) {}
  std::string url;
  std::unique_ptr<engine::StateBase> createState() const override;
};

// The text shown for a page message's "type" (any other type, or none: the session ended).
std::string webinarMessageText(const std::string& type);

// The page script: forwards the four session messages that the page posts to its own window
// (never those of other origins) to the "webinarMessage" handler.
extern const char* const kWebinarPageScript;

}  // namespace app
