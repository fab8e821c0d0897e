#pragma once

#include <string>

#include "engine/views/stateful_view.h"

namespace app {

// A live class's quick poll, while the teachers have one up: the question and its options; a
// tap votes once while voting is open, then the class's shares show with the correct options
// in green and a wrong own choice in red. In the chat panel a fold-out tile, over the video a
// box. The vote is kept in the store while the same poll is up.
class Poll final : public engine::StatefulView {
 public:
  Poll(std::string liveKey, bool showOnPlayer) : liveKey(std::move(liveKey)), showOnPlayer(showOnPlayer) {}
  std::string liveKey;
  bool showOnPlayer;
  std::unique_ptr<engine::StateBase> createState() const override;
};

// The seconds left of the poll as "m : s", while the timer node has a value.
class PollTimer final : public engine::StatefulView {
 public:
  PollTimer(std::string liveKey, bool showOnPlayer) : liveKey(std::move(liveKey)), showOnPlayer(showOnPlayer) {}
  std::string liveKey;
  bool showOnPlayer;
  std::unique_ptr<engine::StateBase> createState() const override;
};

// "View Leaderboard", while the teachers have it on; a tap shows the class's ten best scores.
class PollLeaderBoard final : public engine::StatefulView {
 public:
  explicit PollLeaderBoard(std::string liveKey) : liveKey(std::move(liveKey)) {}
  std::string liveKey;
  std::unique_ptr<engine::StateBase> createState() const override;
};

}  // namespace app
