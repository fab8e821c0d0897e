#include "app/screens/notifications/notification_testing_screen.h"

#include "app/config/flavor_config.h"
#include "app/helpers/ui_helper_dialogs.h"
#include "app/ui/custom_scaffold.h"
#include "engine/nav/navigator.h"
#include "engine/widgets/widgets.h"
#include "platform/firebase/core/firebase_app.h"
#include "platform/firebase/messaging/firebase_messaging.h"

using namespace engine;

namespace app {

namespace {

const IconData bellPlus{0xe399, "MaterialIcons", "notification_add"};

// What the dialog says: the subscription, or the failure's text; other errors go on as uncaught.
Future<std::string> subscribe(std::string topic) {
  auto& messaging = platform::firebase::FirebaseMessaging::instanceFor(platform::firebase::FirebaseApp::app(FlavorConfig::instance().alias));
  std::string message;
  try {
    co_await messaging.subscribeToTopic(topic);
    message = "Successfully subscribed to " + topic;
  } catch (const std::exception& e) {
    message = std::string("Error => ") + e.what();
  }
  co_return message;
}

void subscribeAndTell(BuildContext& context, std::string topic) {
  auto& navigator = Navigator::of(context);
  subscribe(std::move(topic))
      .then(navigator.guarded([&navigator](std::string message) { UIHelper::showDialogMessage(navigator.context(), message).ignore(); }));
}

}  // namespace

ViewRef NotificationTestingScreen::build(BuildContext& context) const {
  auto* field = &controller;
  return CustomScaffold(
      {.body = Padding({.padding = EdgeInsets::all(16),
                        .child = Column({.children = {TextField({.key = ValueKey<std::string>("notification-test-topic"),
                                                                 .controller = field,
                                                                 .decoration = InputDecoration{.labelText = "Custom Subscription topic",
                                                                                               .hintText = "Enter subscription topic here ..",
                                                                                               .prefixIcon = Icon(bellPlus)}}),
                                                      Spacer(),
                                                      ElevatedButton({.key = ValueKey<std::string>("notification-test-subscribe"),
                                                                      .onPressed = [&context, field] { subscribeAndTell(context, field->text()); },
                                                                      .child = Text("Subscribe")})}})})});
}

}  // namespace app
