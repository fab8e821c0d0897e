/*
 * Asks for the student's age and ends the session unless the answer is "Yes". Three paths lead to
 * the sign-out: the "No" button, the back action and the removal of the route. They share one
 * Answer, which lets the first of them sign out and makes the others do nothing. accept marks the
 * Answer before it opens Home, so a later removal of this page leaves the session alone.
 */
#include "app/screens/login/ostravelle_login_disclaimer_screen.h"

#include "app/helpers/page_route.h"
#include "app/helpers/session_rules.h"
#include "app/screens/home/home.h"
#include "app/ui/gradient_button.h"
#include "engine/nav/route.h"
#include "engine/nav/will_pop_scope.h"
#include "engine/widgets/widgets.h"

using namespace engine;

namespace app {

namespace {

const TextStyle choiceLabel{.color = Colors::black, .fontWeight = FontWeight::w600};

// Outlives the screen: the route may be removed after the screen's state is gone.
struct Answer {
  // Set by "Yes" and not taken back, which turns later calls of signOutUnlessAnswered into no-ops.
  bool accepted = false;
  // Keeps overlapping paths to one sign-out: the back action calls in first, and the popped route
  // calls again.
  bool signingOut = false;

  void signOutUnlessAnswered() {
    if (accepted || signingOut) return;
    // Set before logOut starts, because the sign-out may itself clear the stack and so call back
    // in here.
    signingOut = true;
    SessionRules::logOut(nullptr).detach();
  }
};

class DisclaimerState final : public State<OstravelleLoginDisclaimerScreen> {
 public:
  void didChangeDependencies() override {
    Route* route = ModalRoute::of(context());
    // Dependencies can change many times; comparing with the last route attaches the handler once
    // per route. Without a route there is nothing to watch.
    if (!route || route == watched_) return;
    watched_ = route;
    // Taken off the stack (replaced, or popped over something) before "Yes": the session ends.
    route->popped().then([answer = answer_](std::any) { answer->signOutUnlessAnswered(); });
  }

  ViewRef build(BuildContext&) override {
    return WillPopScope({.onWillPop = [answer = answer_]() -> Future<bool> {
                           answer->signOutUnlessAnswered();
                           // The pop goes ahead without waiting for the sign-out, which runs
                           // detached.
                           co_return true;
                         },
                         .child = Scaffold({.body = Center(SingleChildScrollView(
                                                Padding({.padding = EdgeInsets::all(20), .child = content()}))),
                                            .backgroundColor = Colors::black})});
  }

 private:
  ViewRef content() {
    return Column({.mainAxisAlignment = MainAxisAlignment::center,
                   .crossAxisAlignment = CrossAxisAlignment::stretch,
                   .mainAxisSize = MainAxisSize::min,
                   .children = {
                       AspectRatio({.aspectRatio = 16.0 / 9.0,
                                    .child = Image::asset(OstravelleLoginDisclaimerScreen::alertImage)}),
                       SizedBox({.height = 20}),
                       RichText(TextSpan{.style = TextStyle{.color = Colors::white, .fontSize = 21, .fontWeight = FontWeight::bold},
                                         .children = {{.text = "Are you at least "},
                                                      {.text = "18 years old?"},
                                                      {.text = " This app may contain mature content",
                                                       .style = TextStyle{.color = Colors::grey}}}},
                                {.textAlign = TextAlign::center}),
                       SizedBox({.height = 20}),
                       Row({.children = {Expanded({.child = choice("No", noButton())}), SizedBox({.width = 20}),
                                         Expanded({.child = choice("Yes", gradientButton({.label = "Yes",
                                                                                          .labelStyle = choiceLabel,
                                                                                          .onPressed = guarded([this] { accept(); })}))})}}),
                       SizedBox({.height = 20}),
                       RichText(TextSpan{.children = {{.text = "By clicking Yes you declare that you are ",
                                                       .style = TextStyle{.color = Colors::grey, .fontSize = 13,
                                                                          .fontWeight = FontWeight::w600}},
                                                      {.text = "\n18 years or above.",
                                                       .style = TextStyle{.color = Colors::white, .fontSize = 13,
                                                                          .fontWeight = FontWeight::w800}}}},
                                {.textAlign = TextAlign::center}),
                   }});
  }

  // Keyed by its label, so that each button's place can be found.
  static ViewRef choice(const std::string& label, ViewRef button) {
    return SizedBox({.key = ValueKey<std::string>(label), .height = 45, .child = std::move(button)});
  }

  ViewRef noButton() {
    // Does not pop or navigate itself; a second tap finds signingOut set and does nothing.
    return ElevatedButton({.onPressed = [answer = answer_] { answer->signOutUnlessAnswered(); },
                           .style = ButtonStyle{.backgroundColor = Colors::white, .borderRadius = BorderRadius::circular(8)},
                           .child = Text("No", {.style = choiceLabel})});
  }

  void accept() {
    // Must come before moveTo: if the move took this route off the stack first, the student would
    // be signed out after saying "Yes".
    answer_->accepted = true;
    moveTo(context(), Home());
  }

  // Shared with the callbacks of the route, the back action and the "No" button, so it lives as
  // long as the last of them.
  std::shared_ptr<Answer> answer_ = std::make_shared<Answer>();
  // Used for comparison alone; the state does not own the route.
  Route* watched_ = nullptr;
};

}  // namespace

std::unique_ptr<StateBase> OstravelleLoginDisclaimerScreen::createState() const { return std::make_unique<DisclaimerState>(); }

}  // namespace app
