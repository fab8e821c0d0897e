#pragma once

#include <QPointer>
#include <QWidget>
#include <memory>

#include "engine/codec/platform_view_registry.h"

namespace engine {

// A platform view the Qt backend can embed: it hands over a native widget, which the backend
// re-parents, places and sizes where the layout puts the PlatformView.
class QtPlatformView : public NativePlatformView {
 public:
  virtual QWidget* widget() = 0;
};

// A factory whose views are one plain widget each, made by `make`.
class SimpleQtPlatformView final : public QtPlatformView {
 public:
  explicit SimpleQtPlatformView(QWidget* widget) : widget_(widget) {}
  ~SimpleQtPlatformView() override { delete widget_.data(); }
  QWidget* widget() override { return widget_.data(); }

 private:
  QPointer<QWidget> widget_;
};

}  // namespace engine
