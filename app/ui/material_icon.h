#pragma once

#include "engine/widgets/content.h"

namespace app {

// A Material icon by its ligature name: the icon font turns the name into its glyph.
inline engine::IconData materialIcon(const char* name) { return engine::IconData{0, "MaterialIcons", name}; }

}  // namespace app
