#pragma once

#include <cstdint>
#include <string>

#include "app/models/json_read.h"

namespace app::models {

// The reply of a profile update. Strict: all three keys must be present, `status` a number and
// `message` and `data` texts (JsonReadError otherwise).
struct UpdateResponse {
  std::int64_t status = 0;  // 200: the update was accepted
  std::string message;
  std::string data;  // on failure, the text shown to the student

  static UpdateResponse fromJson(const Json& map);
  Json toJson() const;

  bool operator==(const UpdateResponse&) const = default;
};

}  // namespace app::models
