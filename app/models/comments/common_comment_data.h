#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/models/json_read.h"

namespace app::models {

// One reply of a recorded video's (or feed post's) comment. Strict about kinds: "postedAt" an
// integer or absent, the texts text or absent; anything else makes the reply unreadable.
struct CommonCommentReply {
  std::optional<std::int64_t> postedAt;
  std::optional<std::string> userComment, userId, userName;

  static CommonCommentReply fromFirebase(const Json& value);
  static CommonCommentReply fromJson(const Json& value);
  Json toJson() const;
  bool operator==(const CommonCommentReply&) const = default;
};

// One comment of a thread, under its database key. Its replies are read by index in order
// (a list with gaps or a map keyed by the index), a missing index skipped; an entry that is not
// a reply map, or a key that is not an index, makes the comment unreadable.
struct CommonCommentData {
  std::string key;
  std::optional<std::int64_t> postedAt;
  std::optional<std::vector<CommonCommentReply>> replies;
  std::optional<std::string> userComment, userId, userName;

  static CommonCommentData fromFirebase(const std::string& key, const Json& value);
  Json toJson() const;  // "replies" only when present
  bool operator==(const CommonCommentData&) const = default;
};

// The entries of a list-shaped node in index order, gaps left out; none when the node is
// neither a list nor a map keyed by indexes.
std::optional<std::vector<const Json*>> indexedEntries(const Json& node);

// Greatest postedAt first; two records of which either has no postedAt count as equal and keep
// their order.
template <class Record>
void sortNewestFirst(std::vector<Record>& records) {
  // An insertion sort: "equal when either is absent" is no strict ordering for std::sort.
  for (std::size_t i = 1; i < records.size(); ++i)
    for (std::size_t j = i; j > 0; --j) {
      const auto& a = records[j - 1].postedAt;
      const auto& b = records[j].postedAt;
      if (!(a && b && *b > *a)) break;
      std::swap(records[j - 1], records[j]);
    }
}

}  // namespace app::models
