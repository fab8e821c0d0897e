/*
 * Answers GET requests under /api/ with the document of the same path; httplib picks the first
 * match, so specific routes must be registered earlier.
 */
#include <nlohmann/json.hpp>

#include "devserver/envelope.h"
#include "devserver/routes/routes.h"

namespace devserver {

void addDataRoutes(RouteContext& context) {
  const DataStore& data = context.data;
  context.server.Get(R"(/api/(.+))", [&data](const httplib::Request& req, httplib::Response& res) {
    auto body = data.read("api/" + req.matches[1].str());
    if (!body) {
      refuse(res, 404, "No such endpoint");
      return;
    }
    replyJson(res, 200, *body);
  });
}

}  // namespace devserver
