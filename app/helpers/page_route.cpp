/*
 * Wraps a view in the app's sliding route and gives it to the navigator of the given context as a
 * push, a replacement or a new stack.
 */
#include "app/helpers/page_route.h"

#include "app/helpers/logging.h"
#include "engine/nav/navigator.h"

namespace app {

void moveTo(engine::BuildContext& context, engine::ViewRef page, MoveToOptions options) {
  dLog("Navigating to => " + (page ? page->typeName() : std::string("null")));
  if (!page) return;
  auto& navigator = engine::Navigator::of(context);
  if (options.clearRoute)
    navigator.clearStackAndPush(pageRoute(std::move(page))).ignore();
  else if (options.pushReplacement)
    navigator.pushReplacement(pageRoute(std::move(page))).ignore();
  else
    navigator.push(pageRoute(std::move(page))).ignore();
}

engine::RouteRef pageRoute(engine::ViewRef page) {
  // The builder holds its own reference to the page and returns the same object on every build.
  return engine::makePageRoute({.builder = [page = std::move(page)](engine::BuildContext&) { return page; },
                                .transition = engine::PageTransition::slideUp()});
}

}  // namespace app
