#pragma once

#include <string>

#include "app/config/edition_elements.h"
#include "engine/views/stateless_view.h"

namespace app {

// A screen whose feature has not landed yet: its title and the empty-content view. Each page
// of the bar and each drawer destination opens one until its own screen replaces it.
struct PlaceholderScreenOptions {
  std::string title{};
  // Pages inside the home shell sit under the shell's own app bar.
  bool showAppBar = true;
};

class PlaceholderScreen final : public engine::StatelessView, public PlaceholderScreenOptions {
 public:
  explicit PlaceholderScreen(PlaceholderScreenOptions options);
  engine::ViewRef build(engine::BuildContext& context) const override;
};

// The title a target's screen goes by: its own, else the screen's usual name.
std::string titleOf(const ScreenTarget& target);

// The screen a target opens, as a page of its own.
engine::ViewRef screenFor(const ScreenTarget& target);
// The same screen as a page of the home shell (no app bar of its own).
engine::ViewRef shellPageFor(const ScreenTarget& target);
// The screens the bar opens by label alone.
engine::ViewRef videoShortsScreen();
engine::ViewRef testPassAttemptsScreen();

}  // namespace app
