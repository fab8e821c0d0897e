#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "app/models/chat/chat_data.h"
#include "app/models/live/poll_data.h"
#include "engine/views/stateful_view.h"
#include "engine/views/stateless_view.h"

namespace app {

// A poll the institute posted into a chat: the question, the fold button and, unfolded, the
// options with the class's shares. Opens unfolded for `pollStatus` "0".
class CommunityPoll final : public engine::StatefulView {
 public:
  explicit CommunityPoll(models::ChatData message) : message(std::move(message)) {}
  models::ChatData message;
  std::unique_ptr<engine::StateBase> createState() const override;
};

// The options of one course-room poll; `live` follows the counts as they change.
class ActiveCommunityPoll final : public engine::StatefulView {
 public:
  ActiveCommunityPoll(std::string pollId, bool live) : pollId(std::move(pollId)), live(live) {}
  std::string pollId;
  bool live;
  std::unique_ptr<engine::StateBase> createState() const override;
};

// One option: its text, a check for the student's choice and, once voted, the share as a bar
// and a percentage, with the correct option in green and a wrong choice in red.
class PollOptionsTile final : public engine::StatelessView {
 public:
  PollOptionsTile(bool isVoted, bool isSelected, std::int64_t index, models::PollData poll)
      : isVoted(isVoted), isSelected(isSelected), index(index), poll(std::move(poll)) {}
  bool isVoted, isSelected;
  std::int64_t index;
  models::PollData poll;
  engine::ViewRef build(engine::BuildContext& context) const override;
};

// The option's share of all counts as the tile writes it: the whole percent, cut, and " %".
std::string pollShareText(const models::PollData& poll, std::int64_t index);

}  // namespace app
