#pragma once

#include <optional>
#include <string>

#include "app/models/video/video_player_model.h"
#include "engine/views/stateless_view.h"

namespace app {

// The live-class views the players place around the video. The chat, the poll and the hand
// raise come with their own feature; until then each holds its inputs and shows nothing.
struct LiveChatsOptions {
  models::LiveVideoPlayerModel model;
  std::optional<std::string> chatKey{};  // else the model's recordingSchedule
  bool overlay = false;              // over the video, else the panel below it
};
class LiveChats final : public engine::StatelessView, public LiveChatsOptions {
 public:
  explicit LiveChats(LiveChatsOptions options) : LiveChatsOptions(std::move(options)) {}
  engine::ViewRef build(engine::BuildContext& context) const override;
};

class Poll final : public engine::StatelessView {
 public:
  Poll(std::string recordingSchedule, bool onPlayer) : recordingSchedule(std::move(recordingSchedule)), onPlayer(onPlayer) {}
  std::string recordingSchedule;
  bool onPlayer;
  engine::ViewRef build(engine::BuildContext& context) const override;
};

class HandRaiseRequestWidget final : public engine::StatelessView {
 public:
  explicit HandRaiseRequestWidget(std::string recordingSchedule) : recordingSchedule(std::move(recordingSchedule)) {}
  std::string recordingSchedule;
  engine::ViewRef build(engine::BuildContext& context) const override;
};

class HandRaiseCallWidget final : public engine::StatelessView {
 public:
  explicit HandRaiseCallWidget(std::string recordingSchedule) : recordingSchedule(std::move(recordingSchedule)) {}
  std::string recordingSchedule;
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
