#pragma once

#include <string>

#include "app/models/json_read.h"

namespace app::models {

// The back-end's answer to a postal code: its own `status` says whether it delivers there. All
// three keys are required (JsonReadError otherwise).
struct VerifyPinCodeResponse {
  std::int64_t status = 0;
  std::string message, data;

  static VerifyPinCodeResponse fromJson(const Json& map);
  Json toJson() const;
  bool operator==(const VerifyPinCodeResponse&) const = default;
};

}  // namespace app::models
