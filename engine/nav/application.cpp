/*
 * Composes the app's root view from the inside out: the navigator, the optional builder around it,
 * then message overlay, default text style and theme.
 */
#include "engine/nav/application.h"

namespace engine {

ViewRef Application::build(BuildContext& /*context*/) const {
  ViewRef navigator = Navigator({.key = navigatorKey,
                                 .home = home,
                                 .observers = navigatorObservers,
                                 .onGenerateRoute = onGenerateRoute});
  if (builder) {
    // The closure takes its own copy, so it does not need this view when it runs later.
    auto wrap = builder;
    // The builder runs below the theme, so it can read it.
    navigator = Builder([wrap, navigator](BuildContext& inner) { return wrap(inner, navigator); });
  }
  TextStyle base = theme.textTheme.bodyMedium;
  if (!theme.fontFamily.empty()) base.fontFamily = theme.fontFamily;
  return Theme(theme, DefaultTextStyle(base, ScaffoldMessenger({.key = scaffoldMessengerKey, .child = navigator})));
}

}  // namespace engine
