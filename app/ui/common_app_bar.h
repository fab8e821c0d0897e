#pragma once

#include <optional>
#include <string>

#include "engine/views/view.h"

namespace app {

struct CommonAppBarOptions {
  engine::ViewRef leading{};
  std::optional<std::string> titleText{};
};

// The app bar of content screens: the edition's app-bar colours, the title in the main heading
// style (not centred), and the given leading view or else the back button.
engine::ViewRef commonAppBar(CommonAppBarOptions options = {});

}  // namespace app
