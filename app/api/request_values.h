#pragma once

#include "app/models/json_read.h"
#include "platform/http/http_request.h"
#include "platform/http/url.h"

namespace app {

// The caller's maps as the wire takes them: text as is, numbers and switches in their JSON form,
// null as the empty text, a list as one entry per element, a map as its JSON text.
platform::QueryPairs toQueryPairs(const models::Json& map);
platform::MultipartBody toFormBody(const models::Json& map);

}  // namespace app
