/*
 * Draws a network picture or its placeholder, clipped to rounded corners. build() chooses between
 * the two, and both go through framed(), so they share the corners and the aspect ratio.
 * installNetworkImages() stands apart from the view and connects the engine's image loader to the
 * shared image cache.
 */
#include "app/ui/image_builder.h"

#include "app/config/default_config.h"
#include "app/helpers/asset_helper.h"
#include "app/helpers/empty_tests.h"
#include "engine/widgets/content.h"
#include "engine/widgets/image_loader.h"
#include "engine/widgets/layout.h"
#include "platform/image_cache/image_cache.h"

using namespace engine;

namespace app {

ViewRef ImageBuilder::build(BuildContext&) const {
  // Pictures from the network stay hidden from reviewers (the edition's review switch is off).
  if (DefaultConfig::inReviewMode() || UIHelper::isStringNOE(imageUrl)) return framed(placeholderPicture());
  // One view serves both loading and failure, so a picture that fails keeps showing what was there
  // while it loaded.
  const ViewRef whileLoading = loadingView ? loadingView : placeholderPicture();
  return framed(Image::network(*imageUrl, {.width = width,
                                           .height = height,
                                           .fit = fit,
                                           .placeholder = whileLoading,
                                           .errorView = whileLoading,
                                           .cacheWidth = cacheWidth,
                                           .cacheHeight = cacheHeight}));
}

ViewRef ImageBuilder::placeholderPicture() const {
  // A placeholder given by the caller is used as it is; the size and placeholderFit apply to the
  // logo only.
  if (placeholder) return placeholder;
  return Image::asset(AssetHelper::appLogo().path, {.width = width, .height = height, .fit = placeholderFit});
}

ViewRef ImageBuilder::framed(ViewRef picture) const {
  ViewRef clipped = ClipRRect({.borderRadius = BorderRadius::circular(cornerRadius), .child = std::move(picture)});
  // With both sides given the size is settled and the ratio is ignored.
  if (aspectRatio && (!height || !width)) return AspectRatio({.aspectRatio = *aspectRatio, .child = std::move(clipped)});
  return clipped;
}

void installNetworkImages() {
  engine::installNetworkImageLoader([](std::string url, platform::HttpHeaders headers) {
    return platform::ImageCache::shared().load(std::move(url), std::move(headers));
  });
}

}  // namespace app
