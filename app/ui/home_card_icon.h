#pragma once

#include <optional>
#include <string>

#include "app/models/tiles/tile_model.h"
#include "engine/views/stateless_view.h"
#include "engine/widgets/decoration.h"

namespace app {

struct HomeCardIconOptions {
  std::optional<std::string> iconPath{};  // an asset path, for tiles that are not remote
  std::optional<double> height{}, width{};  // 5.5 h each when not given
  std::optional<engine::BoxFit> fit{};
};

// A tile's icon: a remote tile's own image, else the asset given, else the type's icon; the
// edition's courses image when the picture cannot be loaded.
class HomeCardIcon final : public engine::StatelessView, public HomeCardIconOptions {
 public:
  explicit HomeCardIcon(TileModel tile, HomeCardIconOptions options = {});
  TileModel tile;
  engine::ViewRef build(engine::BuildContext& context) const override;
};

}  // namespace app
