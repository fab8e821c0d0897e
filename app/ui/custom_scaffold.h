#pragma once

#include <optional>
#include <string>

#include "engine/views/stateless_view.h"
#include "engine/views/text_style.h"
#include "engine/widgets/scaffold.h"

namespace app {

struct CustomScaffoldOptions {
  engine::ViewRef body{};  // required
  bool showAppBar = true;
  bool showDrawer = false;
  // Without the app bar: keep the body out of the system's top and bottom bars.
  bool useSafeArea = true;
  engine::ViewRef floatingActionButton{};
  engine::FloatingActionButtonLocation floatingActionButtonLocation = engine::FloatingActionButtonLocation::endFloat;
  std::optional<engine::Color> backgroundColor{};
  std::string title{};
  // This edition's app theme configuration is empty, so the given colours always apply.
  bool ignoreAppTheme = false;
};

// The page frame every screen uses: the common app bar, the body in the safe area, the
// floating button and, when asked, the side drawer.
class CustomScaffold final : public engine::StatelessView, public CustomScaffoldOptions {
 public:
  explicit CustomScaffold(CustomScaffoldOptions options) : CustomScaffoldOptions(std::move(options)) {}
  engine::ViewRef build(engine::BuildContext& context) const override;
};

}  // namespace app
