/*
 * Offers a text for sharing through a dialog that can copy it, put it in a new mail or simply
 * close. The copy button goes through the system channel and the mail button through the platform
 * launcher. Both start their work, close the dialog at once and report later through a message
 * sink taken from the calling screen.
 */
#include "app/helpers/share_dialog.h"

#include "app/helpers/logging.h"
#include "app/helpers/screen_metrics.h"
#include "app/helpers/ui_helper_dialogs.h"
#include "engine/nav/modal_routes.h"
#include "engine/nav/navigator.h"
#include "engine/widgets/buttons.h"
#include "engine/widgets/content.h"
#include "engine/widgets/overlays.h"
#include "platform/launcher/launcher.h"
#include "platform/text/uri_text.h"

using namespace engine;

namespace app::UIHelper {

// Encoding keeps the whole text inside the body: a "&" in a shared link becomes "%26" and so does
// not begin another mail field.
std::string shareMailAddress(const std::string& text) { return "mailto:?body=" + platform::encodeUriComponent(text); }

// The platform's reply is dropped, but its failure passes to the caller, which shareLink relies on
// for its error message.
Future<void> copyToClipboard(std::string text) {
  Future<EncodableValue> call = invokeSystemMethod("Clipboard.setData", EncodableMap{{"text", std::move(text)}});
  co_await std::move(call);
}

void shareLink(BuildContext& context, const std::string& text) {
  // Taken from the calling screen, not from the dialog, because the messages appear after the
  // dialog has closed.
  MessageSink tell = messageSinkFor(context);
  // The builder runs after shareLink may have returned, so it holds copies of the text and the
  // sink, not references.
  showDialog(context, {.builder = [text, tell](BuildContext& dialog) -> ViewRef {
    NavigatorState& navigator = Navigator::of(dialog);
    return AlertDialog(
        {.title = Text("Share", {.style = TextStyle{.fontSize = 18, .fontWeight = FontWeight::w600}}),
         .content = Text(text, {.style = TextStyle{.fontSize = 14}}),
         .actions = {
             TextButton({.onPressed = [&navigator, text, tell] {
                           copyToClipboard(text).then([tell] { tell("Copied to clipboard"); },
                                                      [tell](std::exception_ptr) { tell("Could not copy the link"); });
                           navigator.pop();
                         },
                         .child = Text("Copy")}),
             TextButton({.onPressed = [&navigator, text, tell] {
                           const std::string address = shareMailAddress(text);
                           platform::openOutside(address).then([tell](platform::LaunchOutcome outcome) {
                             // Success needs no message, as the mail program opening shows it; any
                             // other outcome is told to the user.
                             if (outcome != platform::LaunchOutcome::opened) tell("Could not open email");
                           });
                           navigator.pop();
                         },
                         .child = Text("Send by e-mail")}),
             TextButton({.onPressed = [&navigator] { navigator.pop(); }, .child = Text("Close")}),
         },
         .backgroundColor = Colors::white});
  }}).ignore();
}

}  // namespace app::UIHelper
