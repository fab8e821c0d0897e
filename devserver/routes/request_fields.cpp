/*
 * Reads request input for the route handlers: single values from the query or a form part, and
 * whole JSON bodies. The two checkers write the 400 refusal themselves, so a handler only has to
 * return when one of them fails.
 */
#include <nlohmann/json.hpp>

#include "devserver/envelope.h"
#include "devserver/routes/routes.h"

namespace devserver {

std::string requestField(const httplib::Request& req, const std::string& name) {
  if (req.has_param(name)) return req.get_param_value(name);
  if (req.has_file(name)) return req.get_file_value(name).content;
  return "";
}

// Refuses a request without every query key in `keys`; true when all are there.
bool hasQuery(const httplib::Request& req, httplib::Response& res, std::initializer_list<const char*> keys) {
  for (const char* key : keys)
    if (!req.has_param(key)) {
      refuse(res, 400, std::string(key) + " is required");
      return false;
    }
  return true;
}

std::optional<nlohmann::ordered_json> jsonBody(const httplib::Request& req, httplib::Response& res, std::initializer_list<const char*> keys) {
  // Parsing without exceptions turns malformed text into a discarded value, which is no object and
  // so gets the same 400 as an array.
  nlohmann::ordered_json body = nlohmann::ordered_json::parse(req.body, nullptr, false);
  if (!body.is_object()) {
    refuse(res, 400, "a JSON body is required");
    return std::nullopt;
  }
  for (const char* key : keys)
    if (!body.contains(key) || !body[key].is_string()) {
      refuse(res, 400, std::string(key) + " is required");
      return std::nullopt;
    }
  return body;
}

}  // namespace devserver
