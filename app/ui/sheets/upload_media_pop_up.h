#pragma once

#include <memory>

#include "engine/views/stateful_view.h"

namespace app {

// The picture-source panel. Opened as a sheet, it closes with the picked file (a
// std::filesystem::path) as the route's result; a cancelled or failed pick leaves it open. A
// machine without a camera says so when "Take a Picture" is tapped.
class UploadMediaPopUp final : public engine::StatefulView {
 public:
  static constexpr const char* cameraUnavailableMessage = "Camera not available";
  std::unique_ptr<engine::StateBase> createState() const override;
};

}  // namespace app
