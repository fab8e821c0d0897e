/*
 * Asks the webinar bloc to confirm one stream by its id.
 */
#pragma once

#include <string>
#include <variant>

namespace app {

struct AuthenticateWebinarId {
  std::string streamId;
  bool operator==(const AuthenticateWebinarId&) const = default;
};
using WebinarEvent = std::variant<AuthenticateWebinarId>;

}  // namespace app
