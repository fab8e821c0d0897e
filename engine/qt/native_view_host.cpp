/*
 * Obtains a view from the platform-view registry and wraps it in an owner that exposes its Qt
 * widget through the NativeView interface.
 */
#include "engine/qt/native_view_host.h"

#include "engine/qt/qt_platform_view.h"

namespace engine {

namespace {

class Holder final : public NativeView {
 public:
  explicit Holder(std::unique_ptr<NativePlatformView> view) : view_(std::move(view)) {}
  QWidget* widget() override {
    auto* qt = dynamic_cast<QtPlatformView*>(view_.get());
    return qt ? qt->widget() : nullptr;
  }

 private:
  std::unique_ptr<NativePlatformView> view_;
};

}  // namespace

bool hasViewFactory(const PlatformViewRegistry& registry, const std::string& viewType) {
  return registry.find(viewType) != nullptr;
}

std::unique_ptr<NativeView> createNativeView(const PlatformViewRegistry& registry, const std::string& viewType,
                                             std::int64_t viewId, const std::vector<std::uint8_t>& creationParams) {
  // Nothing is caught here, so a throw from the registry reaches the caller before a Holder
  // exists.
  return std::make_unique<Holder>(registry.create(viewType, viewId, creationParams));
}

}  // namespace engine
