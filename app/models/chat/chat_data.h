#pragma once

#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

namespace app::models {

// What the bubbles tell apart, in the order the kinds are tested.
enum class ChatMessageKind { poll, liveClass, video, voice, pdf, image, text };

// One chat message as stored under a chat node (keyed by push key).
struct ChatData {
  std::optional<std::string> userId;  // "-1" is the institute
  std::optional<std::string> userName;
  std::optional<std::string> userComment;
  std::optional<std::string> userPhone;
  std::optional<std::string> userFlag;
  std::optional<std::string> userEmail;
  std::optional<std::string> readStatus;
  std::optional<std::string> image;
  std::optional<std::string> userTime;  // "hh:mm aa", local
  std::optional<std::string> type;
  std::optional<std::string> url;
  std::int64_t postedAt = 0;  // ms since the epoch; the order of every chat
  std::optional<std::vector<std::string>> topics;  // broadcast audience; none or empty: everyone
  std::optional<std::string> videoId;
  std::optional<std::string> courseId;
  std::optional<bool> ytFlag;
  std::optional<bool> folderWiseCourse;
  std::optional<std::string> pollId;
  std::optional<std::string> pollStatus;
  std::optional<std::string> question;

  // No record when the map has no `postedAt`; a value of the wrong type throws JsonReadError.
  static std::optional<ChatData> fromRTDB(const nlohmann::ordered_json& map);
  // The welcome message of an empty institute chat; lives on the screen only.
  static ChatData adminMessage(std::int64_t nowMs);

  bool isAdmin() const { return userId == "-1"; }
  ChatMessageKind kind() const;
  bool isForEveryone() const { return !topics || topics->empty(); }
  // The duplicate test of the chat screens (not record equality).
  bool isSameMessage(const ChatData& other) const;
  std::string toString() const;

  // The live-class fields do not take part.
  bool operator==(const ChatData& other) const;
};

// The present records, in their order.
std::vector<ChatData> validOnly(std::vector<std::optional<ChatData>> records);

}  // namespace app::models
