/*
 * Moves through the navigator's stack around the question paper, which is found by the name its
 * route was given on opening. Each way out looks up the paper and the route beneath it afresh,
 * then pops down to one of the two. This relies on the paper having been opened through
 * openOmrQuestionPaper; otherwise the lookup finds nothing and the fallbacks apply.
 */
#include "app/screens/omr_test/omr_submitted_dialog.h"

#include "app/helpers/page_route.h"
#include "app/screens/omr_test/omr_result_screen.h"
#include "app/ui/buttons.h"
#include "engine/nav/modal_routes.h"
#include "engine/nav/navigator.h"
#include "engine/widgets/widgets.h"

using namespace engine;

namespace app {

namespace {

// The topmost question paper in the stack and the route under it, or none.
std::pair<const Route*, const Route*> paperAndOpener(NavigatorState& navigator) {
  // Pointers to the active routes, bottom first, so that the entry before the paper is the one
  // that opened it.
  std::vector<Route*> routes;
  for (Route* route : navigator.routes())
    if (route->isActive()) routes.push_back(route);  // not one on its way out
  // Walks from the top down. For [home, tests, paper, sheet, dialog] it stops at index 2 and
  // returns the paper with "tests", index 1. A paper at the very bottom has no opener, hence the
  // null.
  for (std::size_t i = routes.size(); i-- > 0;) {
    if (routes[i]->settings.name != kOmrQuestionPaperRoute) continue;
    return {routes[i], i > 0 ? routes[i - 1] : nullptr};
  }
  return {nullptr, nullptr};
}

// `keep` must be in the stack, since popping stops just at the route with its id.
void popTo(NavigatorState& navigator, const Route* keep) {
  const std::uint64_t id = keep->id();
  navigator.popUntil([id](const Route& route) { return route.id() == id; });
}

}  // namespace

void openOmrQuestionPaper(BuildContext& context, ViewRef paper, bool replace) {
  // The name has to be set before the route is moved into the navigator.
  RouteRef route = pageRoute(std::move(paper));
  route->settings.name = kOmrQuestionPaperRoute;
  auto& navigator = Navigator::of(context);
  if (replace)
    navigator.pushReplacement(std::move(route)).ignore();
  else
    navigator.push(std::move(route)).ignore();
}

void showOmrSubmittedDialog(BuildContext& context, models::TestOmrModel test) {
  auto viewResult = [test = std::move(test)](BuildContext& dialogContext) {
    auto& navigator = Navigator::of(dialogContext);
    const auto [paper, opener] = paperAndOpener(navigator);
    auto result = std::make_shared<OmrResultScreen>(test);
    // With no paper or nothing under it, only the dialog is closed and the result replaces the
    // route then on top.
    if (!paper || !opener) {
      navigator.pop();
      navigator.pushReplacement(pageRoute(std::move(result))).ignore();
      return;
    }
    // [home, tests, paper, sheet, dialog] first shrinks to [home, tests]; the replacement then
    // makes it [home, result], so going back from the result leads to home.
    popTo(navigator, opener);
    navigator.pushReplacement(pageRoute(std::move(result))).ignore();
  };
  ShowDialogOptions options{
      .builder =
          [viewResult](BuildContext& dialogContext) -> ViewRef {
            return AlertDialog({.content = Text("Your test has been submitted successfully !",
                                                {.style = TextStyle{.fontSize = 16}, .textAlign = TextAlign::center}),
                                .actions = {PrimaryButton({.onPressed = [viewResult, &dialogContext] { viewResult(dialogContext); },
                                                           .text = "View Result",
                                                           .isFullWidth = true})}});
          },
      .barrierDismissible = false};
  showDialog(context, std::move(options)).ignore();
}

void closeAboveOmrQuestionPaper(BuildContext& context) {
  auto& navigator = Navigator::of(context);
  const auto [paper, opener] = paperAndOpener(navigator);
  // A paper that is already on top is left as it is, so calling this with no sheet open does
  // nothing.
  if (paper && !paper->isCurrent()) popTo(navigator, paper);
}

void leaveOmrQuestionPaper(BuildContext& context) {
  auto& navigator = Navigator::of(context);
  const auto [paper, opener] = paperAndOpener(navigator);
  // Without a known opener just the top route is closed.
  if (paper && opener)
    popTo(navigator, opener);
  else
    navigator.pop();
}

}  // namespace app
