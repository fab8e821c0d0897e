/*
 * Reads and writes live chat messages and the pinned message of a room. Chat messages are strict
 * about their main keys, while a pinned message carries most values as they arrived and interprets
 * them only when asked. Both keep `postedAt` raw and turn it into milliseconds on demand through
 * decimalMs, since it may be a number, a text or something else.
 */
#include "app/models/live/live_comment_model.h"

#include <charconv>

#include "app/models/json.h"

namespace app::models {
namespace {

// A value's text form: text as is, anything else as its JSON text.
std::string textForm(const Json& value) { return value.is_string() ? value.get<std::string>() : value.dump(); }

// The number 1500 and the text "1500" both give 1500, because a number is first turned into its
// JSON text. The whole text must be used up, so "1500 ", "12.5", an object or an empty text gives
// none, as does a value too large for 64 bits. A leading minus is accepted.
std::optional<std::int64_t> decimalMs(const Json& value) {
  const std::string text = textForm(value);
  std::int64_t ms = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), ms);
  if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return ms;
}

// Missing and null both become "", so toJson later writes "" for them; a value of another type
// still throws.
std::string textOrEmpty(const Json& map, std::string_view key) { return requireTextOrNull(map, key).value_or(""); }

}  // namespace

LiveCommentModel LiveCommentModel::fromJson(const Json& map) {
  requireMap(map, "LiveCommentModel");
  LiveCommentModel comment;
  comment.pinstatus = requireTextOrNull(map, "pinstatus");
  comment.postedAt = readAny(map, "postedAt");
  // readAny gives null for a missing key as well as for a null one, so this single test makes the
  // key required while leaving its kind open.
  if (comment.postedAt.isNull()) throw JsonReadError("\"postedAt\" is missing");
  comment.userComment = requireText(map, "userComment");
  comment.userFlag = requireTextOrNull(map, "userFlag");
  comment.userId = requireText(map, "userId");
  comment.userName = requireText(map, "userName");
  comment.userTime = requireTextOrNull(map, "userTime");
  return comment;
}

Json LiveCommentModel::toJson() const {
  return Json{{"pinstatus", orNull(pinstatus)}, {"postedAt", postedAt.json()}, {"userComment", userComment},
              {"userFlag", orNull(userFlag)},   {"userId", userId},             {"userName", userName},
              {"userTime", orNull(userTime)}};
}

std::optional<std::int64_t> LiveCommentModel::postedAtMs() const { return decimalMs(postedAt.json()); }

PinnedComment PinnedComment::fromJson(const Json& map) {
  requireMap(map, "PinnedComment");
  PinnedComment pinned;
  pinned.postedAt = readAny(map, "postedAt");
  pinned.userId = readAny(map, "userId");
  pinned.userName = readAny(map, "userName");
  pinned.pinstatus = readAny(map, "pinstatus");
  pinned.image = textOrEmpty(map, "image");
  pinned.userComment = requireTextOrNull(map, "userComment");
  pinned.type = textOrEmpty(map, "type");
  pinned.userFlag = readAny(map, "userFlag");
  pinned.url = textOrEmpty(map, "url");
  return pinned;
}

Json PinnedComment::toJson() const {
  return Json{{"postedAt", postedAt.json()}, {"userId", userId.json()},       {"userName", userName.json()},
              {"pinstatus", pinstatus.json()}, {"image", image},             {"userComment", orNull(userComment)},
              {"type", type},                 {"userFlag", userFlag.json()}, {"url", url}};
}

// Accepts the id as the number -1 or the text "-1", since both have the same text form.
bool PinnedComment::isAdmin() const { return !userId.isNull() && textForm(userId.json()) == "-1"; }

// A result of 0 can mean a null, an unreadable value or a real 0; callers that must tell them
// apart have to look at `postedAt` itself.
std::int64_t PinnedComment::postedAtMs() const {
  if (postedAt.isNull()) return 0;
  return decimalMs(postedAt.json()).value_or(0);
}

}  // namespace app::models
