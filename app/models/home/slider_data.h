#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/models/json_read.h"

namespace app {

// One home banner. A banner that lacks a required text fails the whole reply.
struct SliderData {
  std::string id;
  std::string imageLink;
  models::JsonValue typeFlag;  // what a tap opens; compared as text, so a number never matches
  std::string itemId;
  std::string title;
  std::string url;

  static SliderData fromJson(const models::Json& map);
  // "id", "ImageLink", "TypeFlag", "Item_id", "title", "url".
  models::Json toJson() const;
  bool operator==(const SliderData&) const = default;
};

// The reply of `get/slider`: every key required.
struct SliderResponse {
  std::string message;
  std::int64_t status = 0;
  std::vector<SliderData> data;
  std::int64_t total = 0;

  static SliderResponse fromJson(const models::Json& map);
  // "message", "status", "data", "total".
  models::Json toJson() const;
  bool operator==(const SliderResponse&) const = default;
};

}  // namespace app
