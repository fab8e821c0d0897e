#pragma once

#include <optional>
#include <string>

#include "app/models/video/video_player_model.h"
#include "engine/views/stateful_view.h"
#include "engine/widgets/decoration.h"

namespace app {

struct LiveChatsOptions {
  models::LiveVideoPlayerModel liveVideoPlayerModel;
  std::optional<std::string> videoKey{};  // else the model's recordingSchedule
  bool showOnPlayer = false;              // over the video, else the panel below it
  std::optional<engine::Alignment> chatAlignment{};  // the folded button over the video; top left when none
  bool inputInSheet = false;
};

// A live class's chat, shown while the teachers' switch (chat_switcher/<live key>) is not false:
// the teachers' and (in "All Chats") the students' newest messages with the student's own
// copies, the newest pinned message and the input. Over the video it folds to a button.
class LiveChats final : public engine::StatefulView, public LiveChatsOptions {
 public:
  explicit LiveChats(LiveChatsOptions options) : LiveChatsOptions(std::move(options)) {}
  std::unique_ptr<engine::StateBase> createState() const override;
};

}  // namespace app
