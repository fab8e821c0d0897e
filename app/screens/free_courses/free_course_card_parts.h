#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/views/stateless_view.h"

// What the free-class cards share.
namespace app::free_courses {

// The white bordered box of a class card (border #D4D4D4, radius 12).
engine::ViewRef classBox(engine::ViewRef child, std::optional<double> height = {});
// The title in 15 px bold, at most two lines.
engine::ViewRef classTitle(const std::string& title);
// "Watch " with a play mark and, when `onPdf` is given, "View PDF" after a 10-pixel gap.
engine::ViewRef classButtons(std::function<void()> onWatch, std::function<void()> onPdf);

}  // namespace app::free_courses
