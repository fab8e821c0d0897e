#pragma once

#include <cstdint>
#include <string>

#include "app/models/json_read.h"

namespace app {

// The reply of endpoints that only acknowledge: {status, message or msg, data}.
struct CustomResponseModel {
  std::int64_t status = 0;
  std::string message;
  models::JsonValue data;

  // Strict about types: `status` must be a number and `message` (else `msg`) text; throws
  // models::JsonReadError otherwise. Without either key the message is empty.
  static CustomResponseModel fromJson(const models::Json& json);
  models::Json toJson() const;  // status, message, data in this order

  bool operator==(const CustomResponseModel&) const = default;
};

}  // namespace app
