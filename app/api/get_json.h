#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>

#include "app/api/network_helper.h"

namespace app {

// The common read of an endpoint method: a GET with `queries` as its query map, the 200 reply
// decoded (failures as NetworkHelper::call gives them).
engine::Future<models::Json> getJson(NetworkHelper api, std::string label, std::string path, models::Json queries);
// The same read through the client's request-with-response: no linked-course values, and a
// status other than 200 fails with BadRequestException; a transport failure is logged and
// fails with FetchDataException.
engine::Future<models::Json> getJsonWithResponse(std::string label, std::string path, models::Json queries);

}  // namespace app
