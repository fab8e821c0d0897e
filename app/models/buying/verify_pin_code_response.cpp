/*
 * Checks that the reply is a map before touching its keys, then reads `status`, `message` and
 * `data` in that order, so the first bad key ends the read.
 */
#include "app/models/buying/verify_pin_code_response.h"

#include "app/models/json.h"

namespace app::models {

VerifyPinCodeResponse VerifyPinCodeResponse::fromJson(const Json& map) {
  requireMap(map, "VerifyPinCodeResponse");
  return VerifyPinCodeResponse{.status = requireInt(map, "status"), .message = requireText(map, "message"),
                               .data = requireText(map, "data")};
}

Json VerifyPinCodeResponse::toJson() const { return Json{{"status", status}, {"message", message}, {"data", data}}; }

}  // namespace app::models
