/*
 * Keeps a chat's message list in time order, adds newly arrived messages without repeats, and
 * splits the list into days for display. mergeUnseen filters through unseenMessages and then
 * sorts; chatDays groups by the text of chatDayKey and needs no sorted input.
 */
#include "app/models/chat/chat_days.h"

#include <algorithm>
#include <map>

#include "app/helpers/date_helpers.h"

namespace app::models {

namespace {

std::chrono::system_clock::time_point momentOf(std::int64_t ms) {
  return std::chrono::system_clock::time_point(std::chrono::milliseconds(ms));
}

}  // namespace

void sortByPostedAt(std::vector<ChatData>& messages) {
  // A stable sort keeps messages with the same millisecond in their present order, so they do not
  // swap places on later merges.
  std::stable_sort(messages.begin(), messages.end(), [](const ChatData& a, const ChatData& b) { return a.postedAt < b.postedAt; });
}

std::vector<ChatData> unseenMessages(const std::vector<ChatData>& shown, const std::vector<ChatData>& incoming) {
  std::vector<ChatData> fresh;
  for (const auto& message : incoming) {
    const auto repeats = [&](const ChatData& other) { return other.isSameMessage(message); };
    // Checks the accepted messages too, so a message that occurs twice within incoming is added
    // once.
    if (std::none_of(shown.begin(), shown.end(), repeats) && std::none_of(fresh.begin(), fresh.end(), repeats))
      fresh.push_back(message);
  }
  return fresh;
}

bool mergeUnseen(std::vector<ChatData>& shown, std::vector<ChatData> incoming) {
  auto fresh = unseenMessages(shown, incoming);
  // On false the shown list is untouched, not even sorted. A changed copy of a known message
  // counts as a repeat, so the old copy stays.
  if (fresh.empty()) return false;
  shown.insert(shown.end(), std::make_move_iterator(fresh.begin()), std::make_move_iterator(fresh.end()));
  sortByPostedAt(shown);
  return true;
}

std::string chatDayKey(std::chrono::system_clock::time_point moment) { return UIHelper::getFormattedDate(moment, "dd MMMM yyyy"); }

std::string chatDayKey(std::int64_t postedAtMs) { return chatDayKey(momentOf(postedAtMs)); }

std::vector<ChatDay> chatDays(const std::vector<ChatData>& messages) {
  // Days are ordered by their date, not by their text: "02 April" comes after "30 March".
  std::map<std::string, std::size_t> dayOf;
  std::vector<std::pair<std::int64_t, ChatDay>> days;
  for (const auto& message : messages) {
    const std::string key = chatDayKey(message.postedAt);
    // Stores an index into days, not a pointer, because push_back may move the elements. For a new
    // key, days.size() is the slot filled on the next line.
    auto [at, added] = dayOf.try_emplace(key, days.size());
    if (added) days.push_back({message.postedAt, ChatDay{.key = key, .messages = {}}});
    auto& day = days[at->second];
    // Tracks the day's earliest time whatever the input order: times 500, 900, 300 leave 300,
    // which then places the day among the others.
    day.first = std::min(day.first, message.postedAt);
    day.second.messages.push_back(message);
  }
  std::stable_sort(days.begin(), days.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<ChatDay> result;
  for (auto& [first, day] : days) {
    sortByPostedAt(day.messages);
    result.push_back(std::move(day));
  }
  return result;
}

}  // namespace app::models
