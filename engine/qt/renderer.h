#pragma once

#include <QPointer>
#include <QRect>
#include <QWidget>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <unordered_set>

#include "engine/qt/native_view_host.h"
#include "engine/views/build_owner.h"
#include "engine/views/element.h"

class QLineEdit;

namespace engine {

class MultilineField;

enum class NodeKind { canvas, field, toggle, radio, slider, scroll, platform };

// The widget side of one primitive element, kept by element id across frames.
struct RenderNode {
  std::uint64_t id = 0;
  Element* element = nullptr;
  NodeKind kind = NodeKind::canvas;
  QPointer<QWidget> widget;
  QPointer<QWidget> content;  // where the children's widgets go
  QLineEdit* field = nullptr;
  MultilineField* area = nullptr;  // fields of more than one line, instead of `field`
  std::unique_ptr<NativeView> platformView;
  bool platformCreated = false;
  QRect rect;
  QRectF card;  // dialogs and sheets: where their card sits inside the node
  bool seen = false;
};

// Mirrors the element tree onto Qt widgets after each frame: widgets are made for mounted
// primitives, updated in place for updated ones and destroyed for unmounted ones; then a
// layout pass places them.
class Renderer {
 public:
  Renderer(QWidget& surface, PlatformViewRegistry& platformViews);
  ~Renderer();

  void sync(Element* root, const FrameChanges& changes, QSize window);

  RenderNode* node(std::uint64_t elementId);
  RenderNode* node(const Element& element) { return node(element.id()); }
  QWidget* widgetFor(const Element& element);
  // The node whose widget is `widget` or holds it (nearest first); none outside the tree.
  RenderNode* nodeOf(const QWidget* widget);
  // Widgets made so far (a rebuild that updates in place makes none).
  int widgetsCreated() const { return created_; }
  std::size_t nodeCount() const { return nodes_.size(); }

 private:
  // A native view leaves the screen at once; `later` keeps it alive until the loop has run what
  // was posted before (see the definition).
  enum class Teardown { now, later };
  void destroy(std::uint64_t id, Teardown when);
  void visit(Element& element, RenderNode* parent, const std::unordered_set<std::uint64_t>& changed);
  RenderNode& create(Element& element, RenderNode* parent);
  void configure(RenderNode& node);
  void createPlatformView(RenderNode& node);

  QWidget& surface_;
  PlatformViewRegistry& platformViews_;
  std::unordered_map<std::uint64_t, std::unique_ptr<RenderNode>> nodes_;
  std::int64_t nextPlatformViewId_ = 0;
  int created_ = 0;
};

// Whether the backend draws `element` itself (a primitive or a scrollable).
bool isRenderElement(const Element& element);

}  // namespace engine
