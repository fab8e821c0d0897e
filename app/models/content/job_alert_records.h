#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/models/json_read.h"

namespace app::models {

// One job alert. All six keys are required text (JsonReadError otherwise).
struct JobData {
  std::string id;
  std::string title;
  std::string titleHi;  // kept, not shown
  std::string link;     // a PDF or a web page
  std::string category;
  std::string image;

  static JobData fromJson(const Json& map);
  Json toJson() const;  // "id", "title", "title_hi", "link", "category", "image"
  bool operator==(const JobData&) const = default;
};

// The reply of the job alerts (the name is the back-end's). Strict: "status" and "total" whole
// numbers, "message" text, "data" a list of maps.
struct JobAlerList {
  std::int64_t status = 0;
  std::string message;
  std::vector<JobData> data;
  std::int64_t total = 0;

  static JobAlerList fromJson(const Json& map);
  Json toJson() const;
  bool operator==(const JobAlerList&) const = default;
};

}  // namespace app::models
