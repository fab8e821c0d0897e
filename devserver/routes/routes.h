#pragma once

#include <httplib.h>

#include "devserver/backend_settings.h"
#include "devserver/data_store.h"
#include "devserver/rtdb/database_service.h"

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
// The realtime database under /rtdb/<path>.json: REST and event streams.
void addRtdbRoutes(RouteContext& context, rtdb::DatabaseOptions options = {});
// The custom-token exchange and token refresh under /identity/v1/.
void addIdentityRoutes(RouteContext& context);
// Messaging installations and the topic registry under /messaging/.
void addTopicRoutes(RouteContext& context);
// Sign-in, OTP, profile and password reset against the sample accounts (data/accounts.json).
void addAuthRoutes(RouteContext& context);
// "get/appsettingsurlv2", the settings documents' static host under /files/, and the lists that
// depend on the asking student (bought courses, test passes) or on the query (categories).
void addConfigRoutes(RouteContext& context);
// Any other GET under /api/ answers with data/api/<path>.json when that file exists.
void addDataRoutes(RouteContext& context);

}  // namespace devserver
