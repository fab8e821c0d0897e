/*
 * Starts the guest and test checks without awaiting them, then shows DefaultHomeScreen, whose own
 * initState starts the same two again; a change to either check therefore affects both places.
 */
#include "app/screens/home/home.h"

#include "app/screens/home/default_home_screen.h"
#include "app/screens/home/home_start_up.h"

namespace app {

namespace {

class HomeState final : public engine::State<Home> {
 public:
  void initState() override {
    const HomeStartSteps steps = currentHomeStartSteps();
    startDetached("checkForGuestUser", steps.checkForGuestUser());
    startDetached("checkForTestUser", steps.checkForTestUser());
  }
  engine::ViewRef build(engine::BuildContext&) override { return DefaultHomeScreen(); }
};

}  // namespace

std::unique_ptr<engine::StateBase> Home::createState() const { return std::make_unique<HomeState>(); }

}  // namespace app
