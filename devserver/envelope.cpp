/*
 * Turns a status, a message and data into a JSON answer. The envelope functions end in one writer,
 * so the HTTP status and the body's `status` field come from the same argument.
 */
#include "devserver/envelope.h"

#include <httplib.h>

#include <nlohmann/json.hpp>

namespace devserver {

using Json = nlohmann::ordered_json;

void replyJson(httplib::Response& res, int status, const Json& body) {
  res.status = status;
  // dump() throws when a string is not valid UTF-8.
  res.set_content(body.dump(), "application/json; charset=utf-8");
}

void reply(httplib::Response& res, int status, const std::string& message, const Json& data) {
  replyJson(res, status, Json{{"status", status}, {"message", message}, {"data", data}});
}

void replyOk(httplib::Response& res, const Json& data, const std::string& message) { reply(res, 200, message, data); }

void refuse(httplib::Response& res, int status, const std::string& message) { reply(res, status, message, Json::array()); }

}  // namespace devserver
