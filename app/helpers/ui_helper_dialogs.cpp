/*
 * Puts messages, loaders and dialogs in front of the student and takes them away again. Most
 * dialogs go through pushDialog, which opens a route from a content builder and returns a handle
 * to it; a timer, a button or the caller can then close that very route through closeRoute. The
 * question about leaving an attempt needs an answer, so it goes through showDialog instead and its
 * buttons pop with a value. Content that closes itself looks up its route or navigator from the
 * dialog's own context.
 */
#include "app/helpers/ui_helper_dialogs.h"
#include "app/helpers/ui_helper_progress.h"

#include <memory>

#include "app/helpers/asset_helper.h"
#include "app/helpers/leave_attempt_dialog.h"
#include "app/screens/telegram/telegram.h"
#include "app/ui/buttons.h"
#include "app/ui/reload_on_return.h"
#include "app/ui/state_views.h"
#include "engine/nav/modal_routes.h"
#include "engine/nav/navigator.h"
#include "engine/nav/scaffold_messenger.h"
#include "engine/views/theme.h"
#include "engine/widgets/builders.h"
#include "engine/widgets/focus.h"
#include "engine/widgets/interactive_viewer.h"
#include "engine/widgets/layout.h"
#include "engine/widgets/overlays.h"

using namespace engine;

namespace app::UIHelper {

namespace {

// Opens a dialog and returns its route at once, without waiting for it to close. The future of the
// push is ignored because these dialogs give no result; one that must return an answer needs
// showDialog, as in confirmLeavingAttempt.
RouteRef pushDialog(BuildContext& context, RouteBuilder builder, bool barrierDismissible) {
  auto route = std::make_shared<DialogRoute>(DialogRoute::Options{.builder = std::move(builder), .barrierDismissible = barrierDismissible});
  Navigator::of(context, true).push(route).ignore();
  return route;
}

// Only the dialog itself is closed: when the student dismissed it first, the page beneath stays.
Future<void> closeAfter(RouteRef route, Duration wait) {
  // The route is taken by value, so this coroutine shares ownership during the wait and closeRoute
  // can still ask it whether it is active after an early dismissal.
  co_await delay(wait);
  closeRoute(*route);
}

// The route may be null when the content was built outside a modal route; the tap then does
// nothing.
ViewRef closeButton(Route* route, ViewRef label) {
  return GestureDetector({.onTap = [route] { if (route) closeRoute(*route); }, .child = std::move(label)});
}

ViewRef loaderContent(BuildContext&) {
  return AlertDialog({.content = Row({.children = {SizedBox({.width = 20}), CircularProgressIndicator(), SizedBox({.width = 20}),
                                                   Text("Please wait...")}}),
                      .backgroundColor = Colors::white});
}

// The builder listens to the notifier by reference and runs again for each new value, so only the
// label changes while the loader stays open. Something else must keep the notifier alive: the
// closure in showLoaderDialog does.
ViewRef loaderContentWith(const std::shared_ptr<ValueNotifier<std::string>>& detail) {
  ViewRef label = std::make_shared<ValueListenableBuilder<std::string>>(*detail, [](BuildContext&, const std::string& text) -> ViewRef {
    if (text.empty()) return Text("Please wait...");
    return Column({.crossAxisAlignment = CrossAxisAlignment::start,
                   .mainAxisSize = MainAxisSize::min,
                   .children = {Text("Please wait..."), Text(text, {.style = TextStyle{.color = Color(0xFF8E8E93), .fontSize = 12}})}});
  });
  return AlertDialog({.content = Row({.children = {SizedBox({.width = 20}), CircularProgressIndicator(), SizedBox({.width = 20}),
                                                   Expanded({.child = std::move(label)})}}),
                      .backgroundColor = Colors::white});
}

// Has no button of its own, and showSuccessDialog opens it so that a tap outside does not close
// it; the timer in closeAfter is what ends it.
ViewRef successContent(const std::string& text) {
  return Dialog({.borderRadius = BorderRadius::circular(12),
                 .child = Padding({.padding = EdgeInsets::all(20),
                                   .child = Column({.mainAxisSize = MainAxisSize::min,
                                                    .children = {
                                                        Image::asset(AssetHelper::done().path, {.width = 50}),
                                                        SizedBox({.height = 20}),
                                                        Text(text, {.style = TextStyle{.color = Colors::black, .fontSize = 15, .fontWeight = FontWeight::w500},
                                                                    .textAlign = TextAlign::center}),
                                                        SizedBox({.height = 20}),
                                                    }})})});
}

ViewRef transactionFailedContent(BuildContext& context) {
  // Looked up while building, so the OK button closes this dialog by its route and not whatever
  // happens to be on top when it is pressed.
  Route* route = ModalRoute::of(context);
  return Dialog({.borderRadius = BorderRadius::circular(12),
                 .child = Column({.mainAxisAlignment = MainAxisAlignment::center,
                                  .mainAxisSize = MainAxisSize::min,
                                  .children = {
                                      Image::asset(AssetHelper::pathOf(CommonFile::warning), {.height = 70}),
                                      SizedBox({.height = 20}),
                                      Text("Oops.. Payment Unsuccessful",
                                           {.style = TextStyle{.color = Color(0xFF222222), .fontSize = 17, .fontWeight = FontWeight::w500}}),
                                      SizedBox({.height = 20}),
                                      PrimaryButton({.onPressed = [route] { if (route) closeRoute(*route); },
                                                     .text = "OK",
                                                     .isFullWidth = true,
                                                     .fontSize = 16}),
                                  }})});
}

ViewRef fullScreenImageContent(BuildContext& context, const std::string& imageUrl) {
  Route* route = ModalRoute::of(context);
  // The picture gets about 77% of the screen height: on a screen 1300 high it is 1000.
  // BoxFit::contain then keeps its proportions inside that height.
  const double imageHeight = MediaQuery::of(context).size.height / 1.3;
  ViewRef close = Container({.padding = EdgeInsets::symmetric(10, 6),
                             .decoration = BoxDecoration{.color = Color(0xFF151A38), .borderRadius = BorderRadius::circular(10)},
                             .child = Row({.mainAxisSize = MainAxisSize::min,
                                           .children = {Text("Close ", {.style = TextStyle{.color = Colors::white, .fontSize = 15, .fontWeight = FontWeight::w600}}),
                                                        Icon(Icons::close, {.size = 17, .color = Colors::white})}})});
  // The close button comes after the picture in the stack, so it lies over the picture's top left
  // corner and takes the taps there. The dialog's own background is transparent so that only the
  // half-dimmed panel shows.
  return Dialog({.backgroundColor = Colors::transparent,
                 .child = Container({.color = Color(0xFF424242).withOpacity(0.7),
                                     .child = Stack({.children = {
                                                         Column({.mainAxisSize = MainAxisSize::min,
                                                                 .children = {InteractiveViewer({.child = Image::network(imageUrl, {.height = imageHeight, .fit = BoxFit::contain})}),
                                                                              SizedBox({.height = 10})}}),
                                                         Positioned({.left = 0, .top = 0, .child = closeButton(route, std::move(close))}),
                                                     }})})});
}

ViewRef leaveAttemptContent(BuildContext& context) {
  NavigatorState* navigator = &Navigator::of(context, true);
  // Makes the callback for one button: answer(true) does not pop by itself but returns a function
  // that pops with true when pressed. That value is what the showDialog call in
  // confirmLeavingAttempt receives.
  auto answer = [navigator](bool leave) { return [navigator, leave] { navigator->pop(leave); }; };
  return Dialog({.backgroundColor = Colors::white,
                 .borderRadius = BorderRadius::circular(12),
                 .child = Padding({.padding = EdgeInsets::all(20),
                                   .child = Column({.crossAxisAlignment = CrossAxisAlignment::stretch,
                                                    .mainAxisSize = MainAxisSize::min,
                                                    .children = {Text(kLeaveAttemptQuestion, {.style = TextStyle{.fontSize = 16}}),
                                                                 SizedBox({.height = 20}),
                                                                 Row({.children = {Expanded({.child = SecondaryButton({.onPressed = answer(false), .text = "STAY"})}),
                                                                                   SizedBox({.width = 12}),
                                                                                   Expanded({.child = PrimaryButton({.onPressed = answer(true), .text = "LEAVE"})})}})}})})});
}

}  // namespace

// The context is used only to open the dialog and not after the wait, so the answer can still be
// delivered if the page has gone by then.
Future<bool> confirmLeavingAttempt(BuildContext& context) {
  auto asking = showDialog<bool>(context, ShowDialogOptions{.builder = [](BuildContext& inner) { return leaveAttemptContent(inner); }});
  const auto leave = co_await std::move(asking);
  // A dialog closed without either button has no value; that counts as staying, so an attempt is
  // left only after an explicit LEAVE.
  co_return leave.value_or(false);
}

void closeRoute(Route& route) {
  NavigatorState* navigator = route.navigator();
  // Makes a second close harmless: when the student has tapped a message away after one second,
  // closeAfter still arrives at two seconds and must not touch the page beneath.
  if (!navigator || !route.isActive()) return;
  // A pop takes whatever is on top, so it is right only while this route is there. With page,
  // loader and message stacked in that order, closing the loader has to remove it from the middle
  // and leave the message open.
  if (route.isCurrent())
    navigator->pop();
  else
    navigator->removeRoute(route);
}

void showMessage(BuildContext& context, const std::string& text) {
  ScaffoldMessenger::of(context).showSnackBar(SnackBar({.duration = messageDuration, .content = Text(text)}));
}

// The closure holds the messenger and not the context, which belongs to the asking screen. The
// wrapper from guarded is what allows a plain reference here, so the lambda must not be handed out
// without it.
MessageSink messageSinkFor(BuildContext& context) {
  ScaffoldMessengerState& messenger = ScaffoldMessenger::of(context);
  return messenger.guarded([&messenger](const std::string& text) {
    messenger.showSnackBar(SnackBar({.duration = messageDuration, .content = Text(text)}));
  });
}

// The returned route is the caller's only handle for closing the loader, so it has to be kept
// until the work ends, on failure as well as on success.
RouteRef showLoaderDialog(BuildContext& context) { return pushDialog(context, loaderContent, false); }

RouteRef showLoaderDialog(BuildContext& context, std::shared_ptr<ValueNotifier<std::string>> detail) {
  // The dialog holds the notifier: the caller's may go first.
  return pushDialog(context, [detail](BuildContext&) { return loaderContentWith(detail); }, false);
}

// The text is copied into the builder, which may run after the caller's string has gone. The
// future completes after the full two seconds even when a tap closed the dialog sooner, because
// closeAfter does not watch for that.
Future<void> showDialogMessage(BuildContext& context, const std::string& text) {
  auto route = pushDialog(context, [text](BuildContext&) -> ViewRef {
    return AlertDialog({.title = Text(text, {.style = TextStyle{.fontSize = 16}, .textAlign = TextAlign::center}),
                        .backgroundColor = Colors::white});
  }, true);
  return closeAfter(std::move(route), messageDuration);
}

Future<void> showSuccessDialog(BuildContext& context, const std::string& text) {
  auto route = pushDialog(context, [text](BuildContext&) -> ViewRef { return successContent(text); }, false);
  return closeAfter(std::move(route), messageDuration);
}

// The route handle is dropped here: the dialog is left to its OK button or a tap outside, and no
// timer closes it.
void showTransactionFailedDialog(BuildContext& context) { pushDialog(context, transactionFailedContent, true); }

// The returned future is ready as soon as the dialog has been pushed, so a caller that awaits it
// goes on while the invite is still open.
Future<void> showTelegramLinkDialog(BuildContext& context, const std::string& itemId, const std::string& itemType) {
  pushDialog(context, [itemId, itemType](BuildContext&) -> ViewRef {
    return AlertDialog({.content = std::make_shared<PostPaymentTelegramLinkDialog>(itemId, itemType), .backgroundColor = Colors::white});
  }, false);
  return Future<void>::ready();
}

void showFullScreenImage(BuildContext& context, const std::string& imageUrl) {
  // The content is built with the context the builder receives, not the caller's: from the page's
  // context ModalRoute::of would find the page's route, and the close button would close the page.
  pushDialog(context, [imageUrl](BuildContext& at) -> ViewRef { return fullScreenImageContent(at, imageUrl); }, true);
}

ViewRef commonErrorMessage(std::function<void()> reload) {
  return reloadOnReturn(Center(Text("Uh Oh! Please retry ")), std::move(reload));
}

void hideKeyboard(BuildContext& context) { FocusManager::of(context).unfocus(); }

void setWelcomeChatMsg(const SignInData&) {}

}  // namespace app::UIHelper
