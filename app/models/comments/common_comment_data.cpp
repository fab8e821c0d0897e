/*
 * Reads comment threads and their replies from database nodes and writes them back as JSON. A
 * comment reads its own fields, then passes its "replies" node to indexedEntries, which flattens
 * either list shape into ordered pointers, and CommonCommentReply::fromJson reads each one. One
 * unreadable reply throws and so fails the whole comment.
 */
#include "app/models/comments/common_comment_data.h"

#include <algorithm>
#include <charconv>
#include <map>

#include "app/models/json.h"

namespace app::models {

namespace {

// Accepts only the canonical decimal form of an index. "7" gives 7; "07" parses to 7 but prints
// back as "7", so it is refused, as are "7a", "-1", an empty key and a number too large for 64
// bits.
std::optional<std::int64_t> indexOf(const std::string& key) {
  std::int64_t index = -1;
  auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), index);
  if (error != std::errc() || end != key.data() + key.size() || index < 0 || std::to_string(index) != key) return std::nullopt;
  return index;
}

}  // namespace

// The pointers refer into `node`, so it must outlive the result and stay unchanged meanwhile. An
// empty list or map gives an empty vector, not nullopt.
std::optional<std::vector<const Json*>> indexedEntries(const Json& node) {
  std::vector<const Json*> entries;
  if (node.is_array()) {
    for (const auto& entry : node)
      if (!entry.is_null()) entries.push_back(&entry);
    return entries;
  }
  if (!node.is_object()) return std::nullopt;
  // Sorts by number whatever order the keys arrive in: "10", "2" come out as 2, 10, where sorting
  // the texts would put "10" first.
  std::map<std::int64_t, const Json*> byIndex;
  for (const auto& [key, value] : node.items()) {
    const auto index = indexOf(key);
    // A single key that is no index rejects the whole node, even when its value is null.
    if (!index) return std::nullopt;
    if (!value.is_null()) byIndex[*index] = &value;
  }
  for (const auto& [index, value] : byIndex) entries.push_back(value);
  return entries;
}

CommonCommentReply CommonCommentReply::fromJson(const Json& value) {
  requireMap(value, "CommonCommentReply");
  CommonCommentReply reply;
  reply.postedAt = requireIntOrNull(value, "postedAt");
  reply.userComment = requireTextOrNull(value, "userComment");
  reply.userId = requireTextOrNull(value, "userId");
  reply.userName = requireTextOrNull(value, "userName");
  return reply;
}

CommonCommentReply CommonCommentReply::fromFirebase(const Json& value) { return fromJson(value); }

Json CommonCommentReply::toJson() const {
  return Json{{"userComment", orNull(userComment)}, {"postedAt", orNull(postedAt)}, {"userId", orNull(userId)}, {"userName", orNull(userName)}};
}

CommonCommentData CommonCommentData::fromFirebase(const std::string& key, const Json& value) {
  requireMap(value, "CommonCommentData");
  CommonCommentData comment;
  comment.key = key;
  comment.postedAt = requireIntOrNull(value, "postedAt");
  // An absent or null node leaves `replies` empty, while an empty list sets it to an empty vector;
  // toJson keeps that difference.
  if (const Json* replies = findKey(value, "replies"); replies && !replies->is_null()) {
    const auto entries = indexedEntries(*replies);
    if (!entries) throw JsonReadError("\"replies\": expected a list by index");
    std::vector<CommonCommentReply> read;
    for (const Json* entry : *entries) read.push_back(CommonCommentReply::fromJson(*entry));
    comment.replies = std::move(read);
  }
  comment.userComment = requireTextOrNull(value, "userComment");
  comment.userId = requireTextOrNull(value, "userId");
  comment.userName = requireTextOrNull(value, "userName");
  return comment;
}

Json CommonCommentData::toJson() const {
  Json map = Json{{"userComment", orNull(userComment)}, {"postedAt", orNull(postedAt)}, {"userId", orNull(userId)}, {"userName", orNull(userName)}};
  if (replies) {
    Json list = Json::array();
    for (const auto& reply : *replies) list.push_back(reply.toJson());
    map["replies"] = std::move(list);
  }
  return map;
}

}  // namespace app::models
