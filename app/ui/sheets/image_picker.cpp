/*
 * Forwards picture requests to the platform's picker and holds the one chooser the app shares.
 */
#include "app/ui/sheets/image_picker.h"

#include "platform/pickers/image_picker.h"

namespace app {

namespace {

// Made on the first call and returned by reference, so that setInstance can replace it in place.
std::shared_ptr<ImagePicker>& installed() {
  static std::shared_ptr<ImagePicker> picker = std::make_shared<ImagePicker>();
  return picker;
}

}  // namespace

engine::Future<std::optional<std::filesystem::path>> ImagePicker::pickImageFromGallery() {
  return platform::installedImagePicker()->pickImage(platform::PickSource::gallery);
}

engine::Future<std::optional<std::filesystem::path>> ImagePicker::pickImageFromCamera() {
  return platform::installedImagePicker()->pickImage(platform::PickSource::camera);
}

ImagePicker& ImagePicker::instance() { return *installed(); }

// A reference taken from instance() earlier stays valid after this only if something else still
// owns that picker.
void ImagePicker::setInstance(std::shared_ptr<ImagePicker> picker) {
  installed() = picker ? std::move(picker) : std::make_shared<ImagePicker>();
}

}  // namespace app
