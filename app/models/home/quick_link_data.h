#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "app/models/json_read.h"

namespace app {

// One quick link of the institute. Every key is a required text; `datetime` must read as a date-time.
struct QuickLinkData {
  std::string id;
  std::string title;
  std::string image;
  std::string link;  // opened in the in-app web page
  std::string description;
  std::string sortingparam;
  std::string status;
  std::chrono::system_clock::time_point datetime;

  static QuickLinkData fromJson(const models::Json& map);
  // The eight keys in their order; `datetime` in ISO-8601 local form ("2024-03-05T14:30:00.000").
  models::Json toJson() const;
  bool operator==(const QuickLinkData&) const = default;
};

// The reply of `get/quick_links`: every key required; one unreadable link fails it as a whole.
struct QuickLinksResponse {
  std::int64_t status = 0;
  std::string msg;
  std::vector<QuickLinkData> data;
  std::string message;

  static QuickLinksResponse fromJson(const models::Json& map);
  // "status", "msg", "data", "message".
  models::Json toJson() const;
  bool operator==(const QuickLinksResponse&) const = default;
};

}  // namespace app
