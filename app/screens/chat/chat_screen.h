#pragma once

#include "engine/views/stateful_view.h"

namespace app {

// The signed-in student's chat with the institute: the newest 100 messages, kept current while
// the app is in the foreground, older pages of 50 at the top, the welcome message in an empty
// chat, and the institute's broadcasts copied in on every opening.
class ChatScreen final : public engine::StatefulView {
 public:
  std::unique_ptr<engine::StateBase> createState() const override;
};

}  // namespace app
