#include "app/screens/home/placeholders/pending_screen.h"

#include "app/ui/custom_scaffold.h"
#include "app/ui/state_views.h"

using namespace engine;

namespace app {

PendingScreen::PendingScreen(std::string screen, PendingScreenOptions options)
    : PendingScreenOptions(std::move(options)), screen(std::move(screen)) {
  // Finders and the route log tell the pages apart by the screen's name.
  key = ValueKey<std::string>("pending-" + this->screen);
}

std::optional<std::string> PendingScreen::value(const std::string& name) const {
  for (const auto& [key, value] : values)
    if (key == name) return value;
  return std::nullopt;
}

ViewRef PendingScreen::build(BuildContext&) const {
  return CustomScaffold({.body = NoData(), .showAppBar = showAppBar, .title = title.value_or(screen)});
}

}  // namespace app
