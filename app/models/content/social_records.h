#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "app/models/json_read.h"

// The feed's posts, the blogs and the Telegram groups. The envelopes' keys are all required;
// a missing or mistyped one fails the reply (JsonReadError).
namespace app::models {

// One post of the feed: every key a required text, "added_on" an ISO date-time.
struct FeedData {
  std::string id;
  std::string courseId;
  std::string sortingparam;
  std::string title;
  std::string language;
  std::string imageUrl;
  std::string itemType;
  std::string itemId;
  std::string url;
  std::chrono::system_clock::time_point addedOn;
  std::string videoUrl;
  std::string description;  // HTML

  static FeedData fromJson(const Json& map);
  Json toJson() const;
  bool operator==(const FeedData&) const = default;
};

// The reply of get/getposts: "status", "message", "data", "total".
struct FeedResponse {
  std::int64_t status = 0;
  std::string message;
  std::vector<FeedData> data;
  std::int64_t total = 0;

  static FeedResponse fromJson(const Json& map);
  Json toJson() const;
  bool operator==(const FeedResponse&) const = default;
};

// One blog: its values kept as they arrived, of any JSON type; the card reads the texts it needs.
struct BlogData {
  JsonValue id, title, thumbnail, contentUrl, enable, datetime, deleted;

  static BlogData fromJson(const Json& map);
  Json toJson() const;  // "id", "title", "thumbnail", "content_url", "enable", "datetime", "deleted"
  bool operator==(const BlogData&) const = default;
};

// The reply of get/blogsv2: "status", "message", "data", "total".
struct BlogsResponse {
  std::int64_t status = 0;
  std::string message;
  std::vector<BlogData> data;
  std::int64_t total = 0;

  static BlogsResponse fromJson(const Json& map);
  Json toJson() const;
  bool operator==(const BlogsResponse&) const = default;
};

// One Telegram group of a course or test series: every key a required text, "datetime" an ISO
// date-time.
struct TelegramData {
  std::string id;
  std::string itemType;  // "1" course, "10" folder-level course, "3" test series
  std::string courseId;
  std::string groupName;
  std::string link;
  std::chrono::system_clock::time_point datetime;
  std::string status;

  static TelegramData fromJson(const Json& map);
  Json toJson() const;
  bool operator==(const TelegramData&) const = default;
};

// The reply of get/telegram: "status", "message" ("msg" is not read), "data".
struct TelegramResponse {
  std::int64_t status = 0;
  std::string message;
  std::vector<TelegramData> data;

  static TelegramResponse fromJson(const Json& map);
  Json toJson() const;
  bool operator==(const TelegramResponse&) const = default;
};

}  // namespace app::models
