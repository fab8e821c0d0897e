#pragma once

#include <deque>
#include <exception>
#include <filesystem>
#include <optional>
#include <variant>
#include <vector>

#include "platform/pickers/image_picker.h"

namespace platform {

// Answers picks from a queue the test fills: a path, a cancel (nothing) or a failure. An empty
// queue answers like the desktop: cancelled for the gallery, no camera.
class FakeImagePicker final : public ImagePicker {
 public:
  using Answer = std::variant<std::optional<std::filesystem::path>, std::exception_ptr>;

  engine::Future<std::optional<std::filesystem::path>> pickImage(PickSource source) override;

  std::deque<Answer> answers;
  std::vector<PickSource> asked;
};

}  // namespace platform
