#pragma once

#include <optional>
#include <string>

#include "engine/views/stateless_view.h"
#include "engine/widgets/decoration.h"

namespace app {

struct ImageBuilderOptions {
  std::optional<std::string> imageUrl{};
  engine::BoxFit fit = engine::BoxFit::cover;
  engine::BoxFit placeholderFit = engine::BoxFit::cover;
  std::optional<double> height{};
  std::optional<double> width{};
  // Shown instead of the app logo when there is no picture to show.
  engine::ViewRef placeholder{};
  // Shown while the picture loads and when it fails; the placeholder when not given.
  engine::ViewRef loadingView{};
  double cornerRadius = 7;
  // Kept when the height or the width is left out.
  std::optional<double> aspectRatio{};
};

// A picture from the network with a placeholder. Review mode and a missing address show the
// placeholder; decoded pictures are kept at most 800 × 600 in the cache.
class ImageBuilder final : public engine::StatelessView, public ImageBuilderOptions {
 public:
  static constexpr int cacheWidth = 800;
  static constexpr int cacheHeight = 600;

  explicit ImageBuilder(ImageBuilderOptions options = {}) : ImageBuilderOptions(std::move(options)) {}
  engine::ViewRef build(engine::BuildContext& context) const override;

 private:
  engine::ViewRef placeholderPicture() const;
  engine::ViewRef framed(engine::ViewRef picture) const;
};

// Lets the UI backend fetch network pictures through the app's disk cache; called once at start.
void installNetworkImages();

}  // namespace app
