#pragma once

#include <functional>
#include <optional>

#include "engine/core/future.h"
#include "engine/core/stream.h"
#include "engine/views/stateful_view.h"
#include "platform/firebase/database/data_snapshot.h"

namespace app {

// The two realtime-database switches that let the guest button show: whether the published guest
// version is the installed one, and the live value of the button's switch.
struct GuestLoginSwitches {
  std::function<engine::Future<bool>()> versionMatches;
  std::function<engine::Stream<platform::firebase::DatabaseEvent>()> buttonSwitch;
};
// Tests put their own switches in place; none restores the database's.
void setGuestLoginSwitchesForTesting(std::optional<GuestLoginSwitches> switches);

// "Continue as Guest" (300 by 50), shown while the installed version is the guest version and
// the switch reads "1". A tap signs in with the edition's review account, puts the session into
// guest and test mode and opens the post-sign-in screen as the only route. A failed attempt is
// only logged: the student stays where they are.
class GuestLoginButton final : public engine::StatefulView {
 public:
  static constexpr double width = 300;
  static constexpr double height = 50;
  std::unique_ptr<engine::StateBase> createState() const override;
};

}  // namespace app
