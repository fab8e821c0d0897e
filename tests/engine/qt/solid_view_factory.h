#pragma once

#include <QColor>
#include <string>

namespace engine {
class PlatformViewRegistry;
}

namespace engine::testing {

// Registers a factory under `viewType` whose native views are widgets filled with `color`;
// `created` counts the views made.
void registerSolidViewFactory(PlatformViewRegistry& registry, const std::string& viewType, QColor color, int* created);

}  // namespace engine::testing
