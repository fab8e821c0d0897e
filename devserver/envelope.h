#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>

namespace httplib {
struct Response;
}

namespace devserver {

// Every answer of the API is {status, message, data}; a refusal carries the status twice.
void reply(httplib::Response& res, int status, const std::string& message, const nlohmann::ordered_json& data);
void replyOk(httplib::Response& res, const nlohmann::ordered_json& data, const std::string& message = "Success");
void refuse(httplib::Response& res, int status, const std::string& message);
void replyJson(httplib::Response& res, int status, const nlohmann::ordered_json& body);

}  // namespace devserver
