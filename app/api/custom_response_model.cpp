/*
 * Converts an acknowledgement reply between JSON and a plain struct. Reading accepts two spellings
 * of the message key, while writing uses only "message".
 */
#include "app/api/custom_response_model.h"

#include "app/models/json.h"

namespace app {

CustomResponseModel CustomResponseModel::fromJson(const models::Json& json) {
  models::requireMap(json, "CustomResponseModel");
  CustomResponseModel model;
  model.status = models::requireInt(json, "status");
  // The presence of "message" decides, not its type: a wrongly typed "message" fails even when a
  // valid "msg" stands beside it. {"status":1,"msg":"ok"} gives the message "ok".
  if (json.contains("message"))
    model.message = models::requireText(json, "message");
  else if (json.contains("msg"))
    model.message = models::requireText(json, "msg");
  model.data = models::readAny(json, "data");
  return model;
}

models::Json CustomResponseModel::toJson() const {
  return models::Json{{"status", status}, {"message", message}, {"data", data.json()}};
}

}  // namespace app
