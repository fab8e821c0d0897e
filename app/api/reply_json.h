#pragma once

#include "app/models/json_read.h"
#include "platform/http/http_response.h"

namespace app {

// The decoded reply: the client's decoding when the server marked it JSON, else the body read as
// JSON (document hosts often serve JSON as plain text). Null when it is not JSON at all.
models::Json replyJson(const platform::HttpResponse& reply);

}  // namespace app
