#pragma once

#include <string>

#include "engine/views/stateful_view.h"

namespace app {

// Where the student types the code sent to `emailOrPhone`: a four-cell code field, "Next", a
// one-minute countdown and, once it has run out, the offer to send the code again. A verified
// complete account leads on to the post-sign-in screen (as the only route), an incomplete one
// to the registration form above this screen.
class OtpAuthentication final : public engine::StatefulView {
 public:
  static constexpr int codeLength = 4;
  static constexpr int countdownSeconds = 60;

  OtpAuthentication(std::string emailOrPhone, bool isLogin) : emailOrPhone(std::move(emailOrPhone)), isLogin(isLogin) {}

  std::string emailOrPhone;
  bool isLogin;  // sent with the verification: a login (true) or a sign-up

  std::unique_ptr<engine::StateBase> createState() const override;
};

// "00:" and the seconds, with at least two digits.
std::string countdownText(int seconds);

}  // namespace app
