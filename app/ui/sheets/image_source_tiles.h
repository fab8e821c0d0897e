#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "engine/core/future.h"
#include "engine/views/view.h"

namespace engine {
class BuildContext;
}

namespace app {

enum class PictureSource { camera, gallery };

// The picture from the camera where the machine has one, from the file dialog otherwise (and
// for the gallery); nothing when the student cancelled.
engine::Future<std::optional<std::filesystem::path>> pickImage(PictureSource source);

// A large light-grey tile with a big round icon of the source and its label ("Click an image",
// "Select from gallery"); a tap calls `onTap` with the tile's context.
engine::ViewRef imageSourceTile(PictureSource source, const std::string& label,
                                std::function<void(engine::BuildContext&, PictureSource)> onTap);

}  // namespace app
