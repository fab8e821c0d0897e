/*
 * Offers a tappable tile for a picture source and, separately, the call that turns a source into a
 * picture. The tile only passes its source to the handler it was given. pickImage asks the app's
 * ImagePicker and moves on from the camera to the gallery when the camera is unavailable.
 */
#include "app/ui/sheets/image_source_tiles.h"

#include "app/ui/sheets/image_picker.h"
#include "engine/widgets/widgets.h"
#include "platform/pickers/image_picker.h"

using namespace engine;

namespace app {

namespace {

const IconData cameraIcon{0xe3af, "MaterialIcons", "camera_alt"};
const IconData galleryIcon{0xe3b6, "MaterialIcons", "photo_library"};

}  // namespace

Future<std::optional<std::filesystem::path>> pickImage(PictureSource source) {
  auto& picker = ImagePicker::instance();
  if (source == PictureSource::gallery) co_return co_await picker.pickImageFromGallery();
  // The two levels keep two cases apart: the outer one is empty when there is no camera, the inner
  // one when the student cancelled. Cancelling the camera therefore ends with nothing and does not
  // open the gallery.
  std::optional<std::optional<std::filesystem::path>> taken;
  // Only SourceUnavailable is swallowed; another failure of the camera reaches the caller through
  // the future.
  try {
    taken = co_await picker.pickImageFromCamera();
  } catch (const platform::SourceUnavailable&) {
  }
  if (taken) co_return std::move(*taken);
  // The gallery is awaited down here because C++ does not allow co_await inside a catch block.
  co_return co_await picker.pickImageFromGallery();
}

ViewRef imageSourceTile(PictureSource source, const std::string& label, std::function<void(BuildContext&, PictureSource)> onTap) {
  const IconData& icon = source == PictureSource::camera ? cameraIcon : galleryIcon;
  // Both circles are black at about 10% opacity, so where the smaller lies on the larger the two
  // add up to about 19% and the middle looks darker.
  ViewRef circles = Stack({.alignment = Alignments::center,
                           .children = {Container({.width = 200, .height = 200,
                                                   .decoration = BoxDecoration{.color = Color(0x1A000000), .shape = BoxShape::circle}}),
                                        Container({.width = 120, .height = 120,
                                                   .decoration = BoxDecoration{.color = Color(0x1A000000), .shape = BoxShape::circle}}),
                                        Icon(icon, {.size = 50, .color = Colors::black})}});
  ViewRef tile = Container({.padding = EdgeInsets::only(0, 30, 0, 10),
                            .margin = EdgeInsets::symmetric(0, 10),
                            .decoration = BoxDecoration{.color = Color(0x26000000), .borderRadius = BorderRadius::circular(12)},
                            .child = Center(Column({.mainAxisSize = MainAxisSize::min,
                                                    .children = {circles,
                                                                 Text(label, {.style = TextStyle{.color = Colors::black,
                                                                                                  .fontSize = 14,
                                                                                                  .fontWeight = FontWeight::w600,
                                                                                                  .height = 3}})}}))});
  // The whole tile answers a tap, its label too.
  return Builder([tile, source, onTap = std::move(onTap)](BuildContext& context) -> ViewRef {
    // The handler is copied into the gesture, not moved, because the builder may run more than
    // once.
    return GestureDetector({.onTap = [&context, source, onTap] { onTap(context, source); }, .child = tile});
  });
}

}  // namespace app
