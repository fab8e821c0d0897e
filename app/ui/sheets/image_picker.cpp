#include "app/ui/sheets/image_picker.h"

namespace app {

namespace {

class NoImagePicker final : public ImagePicker {
 public:
  engine::Future<std::optional<std::filesystem::path>> pickImageFromGallery() override {
    return engine::Future<std::optional<std::filesystem::path>>::ready(std::nullopt);
  }
};

std::shared_ptr<ImagePicker>& installed() {
  static std::shared_ptr<ImagePicker> picker = std::make_shared<NoImagePicker>();
  return picker;
}

}  // namespace

ImagePicker& ImagePicker::instance() { return *installed(); }

void ImagePicker::setInstance(std::shared_ptr<ImagePicker> picker) {
  installed() = picker ? std::move(picker) : std::make_shared<NoImagePicker>();
}

}  // namespace app
