#pragma once

#include <memory>
#include <optional>
#include <string>

#include "app/models/video/video_player_model.h"
#include "app/ui/live/live_chats.h"
#include "app/ui/live/live_poll.h"
#include "engine/views/stateless_view.h"

namespace engine::media {
class VideoPlayerController;
}

// The live-class views the players place around the video: the chat and the poll (their own
// headers), the hand raise, the "Live" badge and the title row.
namespace app {

// The request control. The edition raises hands from no control of the player, so it shows
// nothing; the bloc takes requests from whatever adds them.
class HandRaiseRequestWidget final : public engine::StatelessView {
 public:
  explicit HandRaiseRequestWidget(std::string recordingSchedule) : recordingSchedule(std::move(recordingSchedule)) {}
  std::string recordingSchedule;
  engine::ViewRef build(engine::BuildContext& context) const override;
};

// The voice call bar while HandRaiseBloc is in a call; nothing otherwise.
class HandRaiseCallWidget final : public engine::StatelessView {
 public:
  explicit HandRaiseCallWidget(std::string recordingSchedule,
                               std::shared_ptr<engine::media::VideoPlayerController> videoController = nullptr)
      : recordingSchedule(std::move(recordingSchedule)), videoController(std::move(videoController)) {}
  std::string recordingSchedule;
  std::shared_ptr<engine::media::VideoPlayerController> videoController;  // silenced while the student talks
  engine::ViewRef build(engine::BuildContext& context) const override;
};

// The red dot and the bold "Live" every live player shows under its video.
class LiveBadge final : public engine::StatelessView {
 public:
  engine::ViewRef build(engine::BuildContext& context) const override;
};

// The class's title (bold, larger on tablets) with the hand-raise request at the far end.
engine::ViewRef liveTitleRow(const std::optional<std::string>& title, const std::string& recordingSchedule);

}  // namespace app
