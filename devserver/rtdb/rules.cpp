#include "devserver/rtdb/rules.h"

#include <algorithm>
#include <map>
#include <string_view>

#include "platform/cipher/cipher.h"

namespace devserver::rtdb {

namespace {

// "$" matches any segment; "user_$uid" and "$uid" must name the writer.
using Pattern = std::vector<std::string_view>;

const std::vector<Pattern> kAdminOnly = {
    {"data", "broadcast"},
    {"data", "ios"},
    {"adminMessages"},
    {"chat_switcher"},
    {"data", "live_chat_switcher"},
    {"data", "handRaise", "$", "current_live_call"},
    {"data", "live_quick_polls", "$", "active_poll"},
    {"data", "live_quick_polls", "$", "start_polling"},
    {"data", "live_quick_polls", "$", "enable_leaderboard"},
    {"data", "live_quick_polls", "$", "positive_marks"},
    {"data", "live_quick_polls", "$", "negative_marks"},
    {"data", "live_quick_poll_timer"},
    {"data", "polls_course_room", "$", "poll", "activePoll"},
    {"data", "CourseRoomChat", "pinnedMessages"},
    {"folderCourseRoomChat", "pinnedMessages"},
};

const std::vector<Pattern> kOwnedByPath = {
    {"helpChats", "$uid"},
    {"userLogins", "$uid"},
    {"ytData", "$b64uid"},  // the Base64 of the user id
    {"LiveViewData", "$", "$uid"},
    {"data", "live_quick_polls", "$", "leaderboard", "user_$uid"},
    {"data", "polls_course_room", "$", "poll", "userAnswers", "user_$uid"},
};

struct OwnedByField {
  Pattern pattern;
  std::string_view field;
  // A member only the institute may set otherwise: the author may write it with this value only.
  std::string_view fixedField{};
  std::string_view fixedValue{};
};

const std::vector<OwnedByField> kOwnedByField = {
    {{"youtubedata", "$", "$"}, "userId", "pinstatus", "0"},  // pinning is the teachers' choice
    {{"data", "CourseRoomChat", "$", "$"}, "userId"},
    {{"folderCourseRoomChat", "$", "$"}, "userId"},
    {{"recordedComments", "$", "$"}, "userId"},
    {{"recordedComments", "$", "$", "replies", "$"}, "userId"},
    {{"feedComments", "$", "$"}, "userId"},
    {{"feedComments", "$", "$", "replies", "$"}, "userId"},
    {{"data", "handRaise", "$", "users", "$"}, "user_id"},
};

// Lists that every student may add to: a comment's replies. A write of the whole list (the
// app appends in a transaction) must keep every reply there as it is and add only replies whose
// author field is the writer.
const std::vector<OwnedByField> kAppendOnly = {
    {{"recordedComments", "$", "$", "replies"}, "userId"},
    {{"feedComments", "$", "$", "replies"}, "userId"},
};

bool segmentMatches(std::string_view pattern, const std::string& segment, const std::string& uid) {
  if (pattern == "$") return true;
  if (pattern == "$uid") return segment == uid;
  if (pattern == "user_$uid") return segment == "user_" + uid;
  if (pattern == "$b64uid") return segment == platform::base64Encode(uid);
  return pattern == segment;
}

// Pattern and path agree on their common length (the pattern may be longer or shorter).
bool overlaps(const Pattern& pattern, const Path& path, const std::string& uid, bool idsMustMatch) {
  const std::size_t n = std::min(pattern.size(), path.size());
  for (std::size_t i = 0; i < n; ++i) {
    std::string_view p = pattern[i];
    if (!idsMustMatch && (p == "$uid" || p == "user_$uid" || p == "$b64uid")) p = "$";
    if (!segmentMatches(p, path[i], uid)) return false;
  }
  return true;
}

bool isOwnAppend(const Value& before, const Value& after, std::string_view field, const std::string& uid) {
  if (!after.is_object() || !(before.is_null() || before.is_object())) return false;
  if (before.is_object())
    for (const auto& [key, reply] : before.items())
      if (!after.contains(key) || after[key] != reply) return false;
  for (const auto& [key, reply] : after.items()) {
    if (before.is_object() && before.contains(key)) continue;
    if (!reply.is_object() || !reply.contains(field) || reply[std::string(field)] != uid) return false;
  }
  return true;
}

// A write of a whole append-only list that only adds the writer's own entries.
bool appendsOwnEntries(const Write& write, const Tree& tree, const std::string& uid) {
  for (const auto& list : kAppendOnly)
    if (write.path.size() == list.pattern.size() && overlaps(list.pattern, write.path, uid, true))
      return isOwnAppend(tree.get(write.path), normalize(write.value), list.field, uid);
  return false;
}

}  // namespace

bool mayRead(const std::optional<TokenClaims>& auth, const Path& path) {
  if (auth) return true;
  static const Path publicSwitches{"data", "ios"};
  return path.size() >= publicSwitches.size() && std::equal(publicSwitches.begin(), publicSwitches.end(), path.begin());
}

bool mayWrite(const std::optional<TokenClaims>& auth, const std::vector<Write>& writes, const Tree& tree, std::int64_t nowMs) {
  if (!auth) return false;
  if (auth->admin) return true;
  const std::string& uid = auth->uid;
  std::map<Path, std::pair<Tree, const OwnedByField*>> touched;  // owned record -> its value after the write
  for (const auto& write : writes) {
    for (const auto& pattern : kAdminOnly)
      if (overlaps(pattern, write.path, uid, true)) return false;
    if (appendsOwnEntries(write, tree, uid)) continue;
    for (const auto& pattern : kOwnedByPath) {
      if (!overlaps(pattern, write.path, uid, false)) continue;
      // Shallower than the id would replace other students' nodes too.
      if (write.path.size() < pattern.size() || !overlaps(pattern, write.path, uid, true)) return false;
    }
    // The deepest record the write lies in, or on. A write above every record it touches would
    // replace records of others; one on a record (a comment) may replace what lies inside it
    // (its replies), which the record's author owns.
    const OwnedByField* deepest = nullptr;
    bool aboveRecords = false;
    for (const auto& owned : kOwnedByField) {
      if (!overlaps(owned.pattern, write.path, uid, true)) continue;
      if (write.path.size() < owned.pattern.size()) {
        aboveRecords = true;
        continue;
      }
      if (!deepest || owned.pattern.size() > deepest->pattern.size()) deepest = &owned;
    }
    if (aboveRecords && !deepest) return false;
    if (!deepest) continue;
    Path record(write.path.begin(), write.path.begin() + static_cast<long>(deepest->pattern.size()));
    auto [it, fresh] = touched.try_emplace(record);
    if (fresh) {
      it->second.first.replaceRoot(tree.get(record));
      it->second.second = deepest;
      const Value before = tree.get(record);
      // Removing or changing someone else's record is refused whatever the new value says.
      if (before.is_object() && before.contains(deepest->field) && before[deepest->field] != uid) return false;
    }
    it->second.first.set(relative(record, write.path), write.value, nowMs);
  }
  for (const auto& [record, entry] : touched) {
    const Value& after = entry.first.root();
    if (after.is_null()) continue;  // removed; the author check above covered it
    const auto field = std::string(entry.second->field);
    if (!after.is_object() || !after.contains(field) || after[field] != uid) return false;
    const auto fixedField = std::string(entry.second->fixedField);
    if (!fixedField.empty() && after.contains(fixedField) && after[fixedField] != entry.second->fixedValue) return false;
  }
  return true;
}

}  // namespace devserver::rtdb
