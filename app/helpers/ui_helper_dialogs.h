#pragma once

#include <functional>
#include <string>

#include "app/helpers/link_launcher.h"
#include "engine/core/clock.h"
#include "engine/core/future.h"
#include "engine/nav/route.h"
#include "engine/views/build_context.h"

namespace app {
struct SignInData;
}

namespace engine {
class Route;
}

// What is put in front of the student for a moment: messages, loaders and dialogs. Every
// operation needs a context mounted in a page of the app's navigation.
namespace app::UIHelper {

// How long messages and the auto-closing dialogs stay.
inline constexpr engine::Duration messageDuration = std::chrono::seconds(2);

// The text in a snack bar at the bottom of the page for 2 seconds.
void showMessage(engine::BuildContext& context, const std::string& text);
// showMessage on the app's messenger, for helpers that report through a MessageSink. It
// outlives the screen that asked for it and does nothing once the messenger is gone.
MessageSink messageSinkFor(engine::BuildContext& context);

// "Please wait..." that a tap outside does not close; the caller closes it when its work ends,
// by its route so that nothing pushed above it is closed instead.
engine::RouteRef showLoaderDialog(engine::BuildContext& context);
// The text as a dialog that closes after 2 seconds (or sooner, by a tap outside).
engine::Future<void> showDialogMessage(engine::BuildContext& context, const std::string& text);
// The done picture and the text; the student cannot close it. Completes once it has closed.
engine::Future<void> showSuccessDialog(engine::BuildContext& context, const std::string& text);
// "Oops.. Payment Unsuccessful" with an OK button.
void showTransactionFailedDialog(engine::BuildContext& context);
// The invite of the item's Telegram group after a purchase; `itemType` is the purchase kind's
// number as text. Completes once the dialog is open.
engine::Future<void> showTelegramLinkDialog(engine::BuildContext& context, const std::string& itemId, const std::string& itemType);
// The picture from `imageUrl` over a dimmed panel, with a "Close " button.
void showFullScreenImage(engine::BuildContext& context, const std::string& imageUrl);

// "Uh Oh! Please retry " (with its trailing blank), centred. With `reload`, the failed list loads
// again when the student comes back to it or the connection returns (ReloadOnReturn).
engine::ViewRef commonErrorMessage(std::function<void()> reload = {});
// Takes the focus from the focused input, which closes the on-screen keyboard.
void hideKeyboard(engine::BuildContext& context);
// Only two other editions have their own welcome text; this edition keeps the configured one.
void setWelcomeChatMsg(const SignInData& user);

// Closes `route` alone: a pop when it is on top, else it is taken out of the stack. Nothing
// happens when it has already gone.
void closeRoute(engine::Route& route);

}  // namespace app::UIHelper
