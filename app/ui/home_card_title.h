#pragma once

#include <optional>
#include <string>

#include "app/config/style_values.h"
#include "engine/views/stateless_view.h"

namespace app {

struct HomeCardTitleOptions {
  std::optional<Argb> color{};
  std::optional<double> fontSize{};  // 17 when not given
};

// A tile's title: at most two lines, weight 600, shrinking down to 12 to fit.
class HomeCardTitle final : public engine::StatelessView, public HomeCardTitleOptions {
 public:
  explicit HomeCardTitle(std::string title, HomeCardTitleOptions options = {})
      : HomeCardTitleOptions(std::move(options)), title(std::move(title)) {}
  std::string title;
  engine::ViewRef build(engine::BuildContext& context) const override;
};

}  // namespace app
