/*
 * Builds a poll from two map layouts and writes the second one back. The Firebase layout holds a
 * separate count key per option, from which the vote list and total are computed; the local layout
 * stores the list, the total and the chosen option directly. fromJson and toJson are the text
 * forms of the local layout, going through fromLocalDataMap and toMap.
 */
#include "app/models/live/poll_data.h"

#include "app/models/json.h"

namespace app::models {
namespace {

std::vector<std::int64_t> intList(const Json& map, std::string_view key) {
  const Json& list = map.at(std::string(key));
  if (!list.is_array()) throw JsonReadError("\"" + std::string(key) + "\": expected a list of integers");
  std::vector<std::int64_t> ints;
  for (const Json& element : list) {
    if (!element.is_number_integer()) throw JsonReadError("\"" + std::string(key) + "\": expected a list of integers");
    ints.push_back(element.get<std::int64_t>());
  }
  return ints;
}

std::vector<std::int64_t> requireIntList(const Json& map, std::string_view key) {
  if (!map.contains(key)) throw JsonReadError("\"" + std::string(key) + "\" is missing");
  return intList(map, key);
}

// Options are copied as their texts; a non-text option is a malformed poll.
std::vector<std::string> requireOptions(const Json& map) {
  auto found = map.find("options");
  if (found == map.end() || !found->is_array()) throw JsonReadError("\"options\": expected a list");
  std::vector<std::string> options;
  for (const Json& option : *found) {
    if (!option.is_string()) throw JsonReadError("\"options\": expected a list of texts");
    options.push_back(option.get<std::string>());
  }
  return options;
}

}  // namespace

PollData PollData::fromFirebaseData(const Json& map) {
  requireMap(map, "PollData");
  PollData poll;
  poll.totalOptions = requireInt(map, "totalOptions");
  poll.question = requireText(map, "question");
  poll.options = requireOptions(map);
  // Optional in this layout: without the key the poll has no answers, but a key holding null
  // throws. The local layout names it "answers" and requires it.
  if (map.contains("answer")) poll.answers = intList(map, "answer");
  // One count per option index, both spellings of its key added, so that a missing count never
  // moves the next option's count onto it; without any count key the poll has no counts at all.
  std::vector<std::int64_t> votes;
  bool anyCount = false;
  // With totalOptions 3 and the keys option_0: 2, option_1: 1 and option1: 4, the counts are 2, 5
  // and 0 and totalVotes is 7. The loop is bounded by totalOptions, not by the length of
  // `options`.
  for (std::int64_t i = 0; i < poll.totalOptions; ++i) {
    std::int64_t count = 0;
    for (const std::string& key : {"option_" + std::to_string(i), "option" + std::to_string(i)}) {
      if (!map.contains(key)) continue;
      count += requireInt(map, key);
      anyCount = true;
    }
    votes.push_back(count);
    poll.totalVotes += count;
  }
  if (anyCount) poll.votes = std::move(votes);
  poll.pollId = requireTextOrNull(map, "pollId");
  poll.pollStatus = requireTextOrNull(map, "pollStatus");
  return poll;
}

PollData PollData::fromLocalDataMap(const Json& map) {
  requireMap(map, "PollData");
  PollData poll;
  poll.totalOptions = requireInt(map, "totalOptions");
  poll.question = requireText(map, "question");
  poll.options = requireOptions(map);
  poll.answers = requireIntList(map, "answers");
  poll.votes = requireIntList(map, "votes");
  poll.totalVotes = requireInt(map, "totalVotes");
  // Missing or null means that no option has been chosen.
  poll.selectedOptionIndex = requireIntOrNull(map, "selectedOptionIndex");
  return poll;
}

PollData PollData::fromJson(std::string_view text) {
  auto map = decodeJson(text);
  // Malformed or too deeply nested text and valid JSON that is not an object, such as [1], all end
  // in this one error.
  if (!map || !map->is_object()) throw JsonReadError("PollData: expected a JSON object");
  return fromLocalDataMap(*map);
}

// Writes exactly the keys that fromLocalDataMap reads; `pollId` and `pollStatus` are not part of
// this layout.
Json PollData::toMap() const {
  return Json{{"totalOptions", totalOptions}, {"question", question},     {"options", options},
              {"votes", votes},               {"totalVotes", totalVotes}, {"answers", answers},
              {"selectedOptionIndex", orNull(selectedOptionIndex)}};
}

std::string PollData::toJson() const { return encodeJson(toMap()); }

// Leaves this poll untouched and changes only the selection in the copy; its votes and totalVotes
// are not recounted.
PollData PollData::copyWith(std::int64_t index) const {
  PollData copy = *this;
  copy.selectedOptionIndex = index;
  return copy;
}

}  // namespace app::models
