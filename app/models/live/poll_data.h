#pragma once

#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace app::models {

// One quick poll: question, options, correct options, vote counts and the student's own choice.
struct PollData {
  std::int64_t totalOptions = 0;
  std::vector<std::int64_t> answers;  // correct option indexes
  std::string question;
  std::vector<std::string> options;
  std::vector<std::int64_t> votes;  // one per option index; empty when the data has no counts
  std::int64_t totalVotes = 0;
  std::optional<std::int64_t> selectedOptionIndex;
  std::optional<std::string> pollId;
  std::optional<std::string> pollStatus;

  // The poll node with its answer-count entries merged in. Throws JsonReadError on a bad shape.
  static PollData fromFirebaseData(const nlohmann::ordered_json& map);
  static PollData fromLocalDataMap(const nlohmann::ordered_json& map);
  static PollData fromJson(std::string_view text);
  nlohmann::ordered_json toMap() const;
  std::string toJson() const;
  PollData copyWith(std::int64_t selectedOptionIndex) const;

  // Whether a stored vote belongs to this poll: counts and the choice do not take part.
  bool operator==(const PollData& other) const {
    return totalOptions == other.totalOptions && question == other.question && options == other.options;
  }
};

}  // namespace app::models
