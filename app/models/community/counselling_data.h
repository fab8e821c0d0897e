#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/models/json_read.h"

namespace app::models {

// One paid counselling offer; every key a required text.
struct CounsellingDataModel {
  std::string cId, cTitle, cPrice, cLink;

  static CounsellingDataModel fromJson(const Json& map);
  // "c_id", "c_title", "c_price", "c_link".
  Json toJson() const;
  bool operator==(const CounsellingDataModel&) const = default;
};

// The reply of "get/counsellinglist": every key required.
struct CounsellingResponseModel {
  std::int64_t status = 0;
  std::string msg;
  std::vector<CounsellingDataModel> data;
  std::string message;

  static CounsellingResponseModel fromJson(const Json& map);
  // "status", "msg", "data", "message".
  Json toJson() const;
  bool operator==(const CounsellingResponseModel&) const = default;
};

}  // namespace app::models
