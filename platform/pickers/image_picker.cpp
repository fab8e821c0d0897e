/*
 * Holds the app-wide image picker in one shared slot, which starts with a default that answers
 * without showing anything and returns to that default when null is installed.
 */
#include "platform/pickers/image_picker.h"

namespace platform {

namespace {

using Picked = std::optional<std::filesystem::path>;

class NoImagePicker final : public ImagePicker {
 public:
  engine::Future<Picked> pickImage(PickSource source) override {
    // Failing instead of cancelling lets the caller tell a missing camera from a student who
    // backed out.
    if (source == PickSource::camera) return engine::Future<Picked>::failed(std::make_exception_ptr(SourceUnavailable(source)));
    return engine::Future<Picked>::ready(std::nullopt);
  }
};

std::shared_ptr<ImagePicker>& slot() {
  static std::shared_ptr<ImagePicker> picker = std::make_shared<NoImagePicker>();
  return picker;
}

}  // namespace

void installImagePicker(std::shared_ptr<ImagePicker> picker) {
  slot() = picker ? std::move(picker) : std::make_shared<NoImagePicker>();
}

// Returned by value, so the caller's picker stays alive even if another is installed meanwhile.
std::shared_ptr<ImagePicker> installedImagePicker() { return slot(); }

}  // namespace platform
