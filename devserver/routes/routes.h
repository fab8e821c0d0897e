#pragma once

#include <httplib.h>

#include "devserver/backend_settings.h"
#include "devserver/data_store.h"

namespace devserver {

// What a route file gets to register its endpoints. Each later endpoint family adds one file
// here and one line in DevServer's route list.
struct RouteContext {
  httplib::Server& server;
  const BackendSettings& settings;
  const DataStore& data;
};

// "echo" under both bases: the request as received (for tests of the client).
void addEchoRoutes(RouteContext& context);
// "post/doubtnut_ask", "post/doubtnut_view_answer", "post/doubtnut_update_views".
void addDoubtRoutes(RouteContext& context);
// Any other GET under /api/ answers with data/api/<path>.json when that file exists.
void addDataRoutes(RouteContext& context);

}  // namespace devserver
