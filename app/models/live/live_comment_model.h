#pragma once

#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>

#include "app/models/json_read.h"

namespace app::models {

// One message of a live class's chat (teachers' and students' nodes, and the local own copies).
struct LiveCommentModel {
  std::optional<std::string> pinstatus;  // "1": pinned
  // An integer as stored; the server-time placeholder while being sent; the device clock locally.
  JsonValue postedAt;
  std::string userComment;
  std::optional<std::string> userFlag;
  std::string userId;  // "-1": the teacher
  std::string userName;
  std::optional<std::string> userTime;  // "h:mm a"

  // Throws JsonReadError when a required key is missing, null or of another kind.
  static LiveCommentModel fromJson(const nlohmann::ordered_json& map);
  nlohmann::ordered_json toJson() const;
  // `postedAt`'s text form read as decimal milliseconds; none when it does not parse.
  std::optional<std::int64_t> postedAtMs() const;

  bool operator==(const LiveCommentModel&) const = default;
};

// The pinned message of a course room.
struct PinnedComment {
  JsonValue postedAt;  // the view expects the text of decimal milliseconds
  JsonValue userId;
  JsonValue userName;
  JsonValue pinstatus;
  std::string image;
  std::optional<std::string> userComment;
  std::string type;
  JsonValue userFlag;
  std::string url;

  // Fails only on a non-text `image`, `type`, `url` or `userComment`.
  static PinnedComment fromJson(const nlohmann::ordered_json& map);
  nlohmann::ordered_json toJson() const;
  bool isAdmin() const;
  // `postedAt` read as an integer; 0 when it is not a number.
  std::int64_t postedAtMs() const;

  bool operator==(const PinnedComment&) const = default;
};

}  // namespace app::models
