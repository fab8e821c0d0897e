#pragma once

#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>

namespace app::models {

// One chat room of a course.
struct GroupChatRoomModel {
  std::optional<std::string> roomId;  // also the room's child name under the message base
  std::optional<std::string> roomName;
  std::optional<bool> onlyAdminCanMessage;
  std::optional<std::int64_t> createdAt;  // ms since the epoch

  // Every key may be absent; a value of another type throws JsonReadError.
  static GroupChatRoomModel fromRTDB(const nlohmann::ordered_json& map);
  // The stored map, keys in the order the app writes a new room.
  nlohmann::ordered_json toRTDB() const;

  bool operator==(const GroupChatRoomModel&) const = default;
};

}  // namespace app::models
