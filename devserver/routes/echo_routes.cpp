/*
 * Sends a request back as JSON, so a client can see what it really put on the wire. One handler
 * serves two paths for GET, POST and PUT and wraps the description in the usual success envelope.
 */
#include <nlohmann/json.hpp>

#include "devserver/api_guard.h"
#include "devserver/envelope.h"
#include "devserver/routes/routes.h"

namespace devserver {

namespace {

using Json = nlohmann::ordered_json;

Json describe(const httplib::Request& req, const BackendSettings& settings) {
  Json headers = Json::object();
  // The HTTP library adds these four connection entries to the headers itself, so they are left
  // out as not sent by the client.
  for (const auto& [name, value] : req.headers)
    if (name != "REMOTE_ADDR" && name != "REMOTE_PORT" && name != "LOCAL_ADDR" && name != "LOCAL_PORT")
      headers[name] = value;
  Json query = Json::object();
  // A repeated name keeps its last value: ?a=1&a=2 gives {"a": "2"}.
  for (const auto& [name, value] : req.params) query[name] = value;
  Json form = Json::object();
  for (const auto& [name, part] : req.files) form[name] = part.content;
  // Multipart content is shown by part under "form", so "body" stays blank for it.
  const bool multipart = req.is_multipart_form_data();
  auto token = readRequestToken(req.get_header_value("ios_token"), settings);
  return Json{{"method", req.method},
              {"path", req.path},
              {"target", req.target},
              {"query", query},
              {"headers", headers},
              {"contentType", req.get_header_value("Content-Type")},
              {"body", multipart ? std::string() : req.body},
              {"form", form},
              {"iosToken", token ? Json(*token) : Json(nullptr)}};
}

}  // namespace

void addEchoRoutes(RouteContext& context) {
  const BackendSettings& settings = context.settings;
  auto echo = [&settings](const httplib::Request& req, httplib::Response& res) {
    replyOk(res, describe(req, settings), "Echo");
  };
  for (const char* path : {"/api/echo", "/testpass/echo"}) {
    context.server.Get(path, echo);
    context.server.Post(path, echo);
    context.server.Put(path, echo);
  }
}

}  // namespace devserver
