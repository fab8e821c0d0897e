#pragma once

#include <string>
#include <variant>

namespace app {

struct WebinarInitial {
  bool operator==(const WebinarInitial&) const = default;
};
struct AuthenticatingWebinarId {
  bool operator==(const AuthenticatingWebinarId&) const = default;
};
struct JoinWebinar {
  std::string playerUrl;
  bool operator==(const JoinWebinar&) const = default;
};
// The back-end's refusal and a failed request look the same.
struct WebinarError {
  bool operator==(const WebinarError&) const = default;
};
using WebinarState = std::variant<WebinarInitial, AuthenticatingWebinarId, JoinWebinar, WebinarError>;

}  // namespace app
