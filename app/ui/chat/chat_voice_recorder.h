#pragma once

#include <functional>
#include <string>

#include "engine/views/stateful_view.h"

namespace app {

struct ChatVoiceRecorderOptions {
  std::function<void()> onStart{};
  std::function<void(std::string file)> onFinished{};  // the recorded file, to be sent
  std::function<void()> onCancel{};
};

// The microphone of the chat row. Held (a long press, or a drag from it) it records until let
// go; slid left it cancels; slid up, or tapped, it locks and records until "Cancel" or the send
// arrow. While open it is 90 % of the screen wide and shows " Slide to Cancel >".
class ChatVoiceRecorder final : public engine::StatefulView, public ChatVoiceRecorderOptions {
 public:
  explicit ChatVoiceRecorder(ChatVoiceRecorderOptions options) : ChatVoiceRecorderOptions(std::move(options)) {}
  std::unique_ptr<engine::StateBase> createState() const override;
};

}  // namespace app
