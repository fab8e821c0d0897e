#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/nav/navigator.h"
#include "engine/nav/scaffold_messenger.h"
#include "engine/views/stateless_view.h"
#include "engine/views/theme.h"

namespace engine {

struct ApplicationOptions {
  Key navigatorKey{};  // a GlobalKey<NavigatorState>
  Key scaffoldMessengerKey{};
  std::vector<NavigatorObserver*> navigatorObservers{};
  std::string title{};
  ThemeData theme{};
  std::vector<std::string> supportedLocales{};
  ViewRef home{};
  std::function<RouteRef(const RouteSettings&)> onGenerateRoute{};
  // Wraps the navigator (a responsive-size scope, a text-scale override).
  std::function<ViewRef(BuildContext&, ViewRef navigator)> builder{};
};

// The app's top: theme and default text style, the message overlay and the root navigator
// with its home page. The window's MediaQuery comes from the backend above it.
class Application final : public StatelessView, public ApplicationOptions {
 public:
  explicit Application(ApplicationOptions options) : ApplicationOptions(std::move(options)) {}
  ViewRef build(BuildContext& context) const override;
};

}  // namespace engine
