/*
 * Builds chat messages from database records and answers the questions the chat screens ask of
 * them: which bubble to draw, whether two messages are the same, and how one reads as text.
 * fromRTDB yields nothing for a record without a time, and validOnly then strips those gaps from a
 * batch. Two comparisons exist side by side: isSameMessage recognises a repeat by three fields,
 * while operator== also notices changed content.
 */
#include "app/models/chat/chat_data.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <tuple>

#include "app/config/flavor_config.h"
#include "app/models/json.h"

namespace app::models {
namespace {

// True for absent, empty and whitespace-only text; all_of over an empty range is true. The
// unsigned char parameter matters, because isspace is undefined for negative char values such as
// UTF-8 bytes.
bool isBlank(const std::optional<std::string>& text) {
  return !text || std::all_of(text->begin(), text->end(), [](unsigned char c) { return std::isspace(c); });
}

std::optional<bool> boolOrAbsent(const Json& map, std::string_view key) {
  auto found = map.find(key);
  if (found == map.end() || found->is_null()) return std::nullopt;
  return requireBool(map, key);
}

// An empty list stays an empty list and is not turned into absent: isForEveryone treats the two
// alike, but operator== tells them apart. One element that is not a text fails the whole list.
std::optional<std::vector<std::string>> textListOrAbsent(const Json& map, std::string_view key) {
  auto found = map.find(key);
  if (found == map.end() || found->is_null()) return std::nullopt;
  if (!found->is_array()) throw JsonReadError("\"" + std::string(key) + "\": expected a list of texts");
  std::vector<std::string> list;
  for (const Json& element : *found) {
    if (!element.is_string()) throw JsonReadError("\"" + std::string(key) + "\": expected a list of texts");
    list.push_back(element.get<std::string>());
  }
  return list;
}

std::string lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

// The branches must be if constexpr, since each one compiles only for its own type; the last
// expects a text. An absent value prints as null, just like a text that reads "null".
template <class T>
std::string shown(const std::optional<T>& value) {
  if (!value) return "null";
  if constexpr (std::is_same_v<T, std::vector<std::string>>) return "[" + fmt::format("{}", fmt::join(*value, ", ")) + "]";
  else if constexpr (std::is_same_v<T, bool>) return *value ? "true" : "false";
  else return *value;
}

// Leaves out videoId, courseId, ytFlag and folderWiseCourse, so messages differing only there are
// equal. std::tie holds references into the record, so the result must not outlive it.
auto comparedFields(const ChatData& c) {
  return std::tie(c.userId, c.userName, c.userComment, c.userPhone, c.userFlag, c.userEmail, c.readStatus, c.image,
                  c.userTime, c.type, c.url, c.postedAt, c.topics, c.pollId, c.pollStatus, c.question);
}

}  // namespace

std::optional<ChatData> ChatData::fromRTDB(const Json& map) {
  requireMap(map, "ChatData");
  // Read before all other fields: without a time the record is skipped, even if another field has
  // a wrong type that would otherwise throw. A postedAt of the wrong type still throws.
  auto postedAt = requireIntOrNull(map, "postedAt");
  if (!postedAt) return std::nullopt;
  ChatData chat;
  chat.postedAt = *postedAt;
  chat.userId = requireTextOrNull(map, "userId");
  chat.userName = requireTextOrNull(map, "userName");
  chat.userComment = requireTextOrNull(map, "userComment");
  chat.userPhone = requireTextOrNull(map, "userPhone");
  chat.userFlag = requireTextOrNull(map, "userFlag");
  chat.userEmail = requireTextOrNull(map, "userEmail");
  chat.readStatus = requireTextOrNull(map, "readStatus");
  chat.image = requireTextOrNull(map, "image");
  chat.userTime = requireTextOrNull(map, "userTime");
  chat.type = requireTextOrNull(map, "type");
  chat.url = requireTextOrNull(map, "url");
  chat.topics = textListOrAbsent(map, "topics");
  chat.videoId = requireTextOrNull(map, "video_id");
  chat.courseId = requireTextOrNull(map, "course_id");
  chat.ytFlag = boolOrAbsent(map, "yt_flag");
  chat.folderWiseCourse = boolOrAbsent(map, "folder_wise_course");
  chat.pollId = requireTextOrNull(map, "pollId");
  chat.pollStatus = requireTextOrNull(map, "pollStatus");
  chat.question = requireTextOrNull(map, "question");
  return chat;
}

// The id "-1" makes isAdmin true. With type and image left unset, kind gives text, so the message
// shows as a plain bubble.
ChatData ChatData::adminMessage(std::int64_t nowMs) {
  ChatData chat;
  chat.userId = "-1";
  chat.userName = "Admin";
  chat.userComment = FlavorConfig::instance().customHelpChatMessage;
  chat.readStatus = "0";
  chat.postedAt = nowMs;
  return chat;
}

// The type is matched without regard to case. Polls and live classes need no url, but video, audio
// and pdf do; with a blank url they fall through to the image test and then to text. So type "PDF"
// with no url and a filled image gives image, and without the image it gives text.
ChatMessageKind ChatData::kind() const {
  const std::string kind = type ? lower(*type) : std::string();
  const bool hasUrl = !isBlank(url);
  if (kind == "poll") return ChatMessageKind::poll;
  if (kind == "live_video") return ChatMessageKind::liveClass;
  if (kind == "video" && hasUrl) return ChatMessageKind::video;
  if (kind == "audio" && hasUrl) return ChatMessageKind::voice;
  if (kind == "pdf" && hasUrl) return ChatMessageKind::pdf;
  if (!isBlank(image)) return ChatMessageKind::image;
  return ChatMessageKind::text;
}

bool ChatData::isSameMessage(const ChatData& other) const {
  // Read status is ignored on purpose of matching, so a message whose readStatus went from "0" to
  // "1" is still the same message. Two absent texts count as equal.
  return postedAt == other.postedAt && userId == other.userId && userComment == other.userComment;
}

bool ChatData::operator==(const ChatData& other) const { return comparedFields(*this) == comparedFields(other); }

std::string ChatData::toString() const {
  return fmt::format(
      "ChatData(userId: {}, userName: {}, userComment: {}, userPhone: {}, userFlag: {}, userEmail: {}, "
      "readStatus: {}, image: {}, userTime: {}, type: {}, url: {}, postedAt: {}, topics: {}, videoId: {}, "
      "courseId: {}, ytFlag: {}, folderWiseCourse: {}, pollId: {}, pollStatus: {}, question: {})",
      shown(userId), shown(userName), shown(userComment), shown(userPhone), shown(userFlag), shown(userEmail),
      shown(readStatus), shown(image), shown(userTime), shown(type), shown(url), postedAt, shown(topics),
      shown(videoId), shown(courseId), shown(ytFlag), shown(folderWiseCourse), shown(pollId), shown(pollStatus),
      shown(question));
}

std::vector<ChatData> validOnly(std::vector<std::optional<ChatData>> records) {
  std::vector<ChatData> present;
  // The list is taken by value so that each present record can be moved out instead of copied.
  for (auto& record : records)
    if (record) present.push_back(std::move(*record));
  return present;
}

}  // namespace app::models
