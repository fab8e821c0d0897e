#include "app/screens/opening/opening.h"

#include "app/firebase/firebase_helper.h"
#include "app/helpers/logging.h"
#include "app/ui/custom_scaffold.h"

using namespace engine;

namespace app {

namespace {

// The sign-in requests carry the messaging token; a page shown before it exists asks for it.
Future<void> fetchMessagingToken() {
  try {
    co_await FirebaseHelper::getFirebaseToken();
  } catch (const std::exception& e) {
    dLog(std::string("Messaging token not available => ") + e.what());
  }
}

}  // namespace

ViewRef Opening::build(BuildContext&) const {
  fetchMessagingToken().detach();
  return CustomScaffold({.body = NewLoginOpening({.header = header, .belowField = belowField}),
                         .showAppBar = false,
                         .showDrawer = false,
                         .backgroundColor = Colors::white});
}

}  // namespace app
