#pragma once

// Makes native views through the platform-view registry, apart from the renderer.

#include <QWidget>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class PlatformViewRegistry;

// A native view made by a factory; destroying it destroys the view.
class NativeView {
 public:
  virtual ~NativeView() = default;
  // The widget to embed; null when the factory's view is not a Qt one.
  virtual QWidget* widget() = 0;
};

bool hasViewFactory(const PlatformViewRegistry& registry, const std::string& viewType);
// Throws when the type is unknown, the parameters do not decode or the factory makes nothing.
std::unique_ptr<NativeView> createNativeView(const PlatformViewRegistry& registry, const std::string& viewType,
                                             std::int64_t viewId, const std::vector<std::uint8_t>& creationParams);

}  // namespace engine
