#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/views/element.h"

namespace engine {

// The text an element shows itself (not its children's), if it shows any.
std::optional<std::string> shownText(const Element& element);

// Every text on screen under `root`, in tree order (bottom layer first); offstage parts are left out.
std::vector<std::string> shownTexts(Element* root);

}  // namespace engine
