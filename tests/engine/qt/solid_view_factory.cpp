/*
 * Registers a view factory that answers each create call with a new widget filled with one colour,
 * whatever id and arguments it is given.
 */
#include "tests/engine/qt/solid_view_factory.h"

#include <QPalette>

#include "engine/qt/qt_platform_view.h"

namespace engine::testing {

namespace {

class SolidFactory final : public PlatformViewFactory {
 public:
  SolidFactory(QColor color, int* created) : color_(color), created_(created) {}
  std::unique_ptr<NativePlatformView> create(std::int64_t, const EncodableValue&) override {
    auto* widget = new QWidget();
    widget->setObjectName("solid-native-view");
    // A plain child widget does not paint its own background, so without this the palette's colour
    // would not show.
    widget->setAutoFillBackground(true);
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, color_);
    widget->setPalette(palette);
    if (created_) ++*created_;
    return std::make_unique<SimpleQtPlatformView>(widget);
  }

 private:
  QColor color_;
  // May be null; otherwise the caller's counter must outlive the factory.
  int* created_;
};

}  // namespace

void registerSolidViewFactory(PlatformViewRegistry& registry, const std::string& viewType, QColor color, int* created) {
  registry.registerViewFactory(viewType, std::make_unique<SolidFactory>(color, created));
}

}  // namespace engine::testing
