#pragma once

#include <optional>
#include <string>

#include "devserver/backend_settings.h"

namespace httplib {
struct Request;
}

namespace devserver {

struct Refusal {
  int status;
  std::string message;
};

// The client identification every API request carries: the shared client key, the client
// service name and a request token that must decrypt to {"timestamp": digits, "is_ios": "1"}.
std::optional<Refusal> checkClient(const httplib::Request& req, const BackendSettings& settings);

// The decrypted request token, or nothing when it is missing or malformed.
std::optional<std::string> readRequestToken(const std::string& token, const BackendSettings& settings);

// The doubt service's own two headers.
std::optional<Refusal> checkDoubtClient(const httplib::Request& req, const BackendSettings& settings);

}  // namespace devserver
