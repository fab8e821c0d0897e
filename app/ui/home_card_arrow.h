#pragma once

#include <optional>

#include "app/config/style_values.h"
#include "engine/views/stateless_view.h"

namespace app {

struct HomeCardArrowOptions {
  std::optional<Argb> color{};
  bool alignStart = false;
  std::optional<double> size{};  // 1.5 h when not given
  bool centerVertically = false;
  bool single = false;
};

// A tile's forward chevrons (two, or one when `single`), pushed to the row's end unless
// `alignStart`.
class HomeCardArrow final : public engine::StatelessView, public HomeCardArrowOptions {
 public:
  explicit HomeCardArrow(HomeCardArrowOptions options = {}) : HomeCardArrowOptions(options) {}
  engine::ViewRef build(engine::BuildContext& context) const override;
};

}  // namespace app
