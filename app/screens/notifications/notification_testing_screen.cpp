/*
 * Lets a tester type a topic and subscribe to it through Firebase messaging. The text field and
 * the button share the opener's controller: the field writes the text, and the button reads it
 * when tapped. The result, success or error text, comes back as one string and is shown in a
 * dialog.
 */
#include "app/screens/notifications/notification_testing_screen.h"

#include "app/config/flavor_config.h"
#include "app/helpers/ui_helper_dialogs.h"
#include "app/ui/custom_scaffold.h"
#include "engine/widgets/widgets.h"
#include "platform/firebase/core/firebase_app.h"
#include "platform/firebase/messaging/firebase_messaging.h"

using namespace engine;

namespace app {

namespace {

const IconData bellPlus{0xe399, "MaterialIcons", "notification_add"};

// What the dialog says: the subscription, or the failure's text; other errors go on as uncaught.
Future<std::string> subscribe(std::string topic) {
  // The Firebase app is picked by the flavor's alias, so the subscription belongs to the edition
  // that is running. The lookup stands outside the try, so its errors are not turned into dialog
  // text.
  auto& messaging = platform::firebase::FirebaseMessaging::instanceFor(platform::firebase::FirebaseApp::app(FlavorConfig::instance().alias));
  std::string message;
  try {
    // The topic is sent as typed, with no check here; a std::exception from messaging becomes the
    // "Error => " message. The topic parameter is taken by value because the coroutine still needs
    // it after this wait, when the caller's temporary is gone.
    co_await messaging.subscribeToTopic(topic);
    message = "Successfully subscribed to " + topic;
  } catch (const std::exception& e) {
    message = std::string("Error => ") + e.what();
  }
  co_return message;
}

// The button keeps a state so the answer is shown only while it is on screen.
class SubscribeButton final : public StatefulView {
 public:
  explicit SubscribeButton(TextEditingController& topic) : topic(topic) {}
  // Only a reference, so the opener's controller must outlive the button.
  TextEditingController& topic;
  std::unique_ptr<StateBase> createState() const override;
};

class SubscribeButtonState final : public State<SubscribeButton> {
 public:
  ViewRef build(BuildContext&) override {
    return ElevatedButton({.key = ValueKey<std::string>("notification-test-subscribe"),
                           .onPressed = [this] {
                             // The text is read at the tap, so it is what the field holds then and
                             // not what it held at the last build.
                             subscribe(view().topic.text()).then(guarded([this](std::string message) {
                               UIHelper::showDialogMessage(context(), message).ignore();
                             }));
                           },
                           .child = Text("Subscribe")});
  }
};

std::unique_ptr<StateBase> SubscribeButton::createState() const { return std::make_unique<SubscribeButtonState>(); }

}  // namespace

ViewRef NotificationTestingScreen::build(BuildContext&) const {
  // The controller is a reference member, so even this const method gets a pointer through which
  // the field can change it.
  auto* field = &controller;
  return CustomScaffold(
      {.body = Padding({.padding = EdgeInsets::all(16),
                        .child = Column({.children = {TextField({.key = ValueKey<std::string>("notification-test-topic"),
                                                                 .controller = field,
                                                                 .decoration = InputDecoration{.labelText = "Custom Subscription topic",
                                                                                               .hintText = "Enter subscription topic here ..",
                                                                                               .prefixIcon = Icon(bellPlus)}}),
                                                      Spacer(),
                                                      std::make_shared<SubscribeButton>(*field)}})})});
}

}  // namespace app
