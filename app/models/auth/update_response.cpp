/*
 * Converts the profile update reply to and from JSON; a missing or mistyped key throws, so a
 * returned reply has all three values.
 */
#include "app/models/auth/update_response.h"

#include "app/models/json.h"

namespace app::models {

UpdateResponse UpdateResponse::fromJson(const Json& map) {
  requireMap(map, "UpdateResponse");
  return UpdateResponse{
      .status = requireInt(map, "status"), .message = requireText(map, "message"), .data = requireText(map, "data")};
}

Json UpdateResponse::toJson() const { return Json{{"status", status}, {"message", message}, {"data", data}}; }

}  // namespace app::models
