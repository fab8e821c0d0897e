#pragma once

#include <string>

#include "engine/views/stateful_view.h"

namespace app {

// A class's meeting joined inside the app on the meeting join page, the screen kept awake and
// full screen while it is open. The meeting number and password come deciphered.
class ZoomWebViewScreen final : public engine::StatefulView {
 public:
  ZoomWebViewScreen(std::string meetingNumber, std::string password)
      : meetingNumber(std::move(meetingNumber)), password(std::move(password)) {}
  std::string meetingNumber, password;
  std::unique_ptr<engine::StateBase> createState() const override;
};

// The join page with meetingNumber, password and userName (trimmed), each percent-encoded.
std::string meetingJoinPageUrl(const std::string& meetingNumber, const std::string& password, const std::string& userName);

}  // namespace app
