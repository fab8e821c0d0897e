#include "engine/qt/paint_effects.h"

#include <QGraphicsEffect>
#include <QPainter>
#include <QPainterPath>
#include <QRegion>
#include <QWidget>
#include <cmath>

#include "engine/nav/route_scope.h"
#include "engine/qt/renderer.h"
#include "engine/widgets/layout.h"
#include "engine/widgets/transform.h"

namespace engine {

namespace {

template <class V>
const V* viewAs(const RenderNode& node) {
  return node.element ? dynamic_cast<const V*>(&node.element->view()) : nullptr;
}

// How the layer draws: faded, scaled and turned about an origin (in the widget's coordinates).
struct Layer {
  double opacity = 1;
  double scale = 1;
  double rotation = 0;  // radians
  Alignment origin = Alignments::center;
  QPointF shift{};

  bool needsEffect() const { return opacity < 1 || scale != 1 || rotation != 0; }
};

Layer layerOf(const RenderNode& node) {
  Layer layer;
  if (auto* v = viewAs<Opacity>(node)) layer.opacity = std::clamp(v->opacity, 0.0, 1.0);
  if (auto* v = viewAs<Transform>(node)) {
    layer.scale = v->scale;
    layer.rotation = v->rotation;
    layer.origin = v->alignment;
    layer.shift = QPointF(v->translation.dx, v->translation.dy);
  }
  if (auto* v = viewAs<RouteFrame>(node); v && v->animationValue < 1) {
    const double t = v->transition.curve.transform(std::clamp(v->animationValue, 0.0, 1.0));
    const QSizeF size = node.rect.size();
    switch (v->transition.kind) {
      case PageTransition::Kind::fade: layer.opacity = t; break;
      case PageTransition::Kind::slideFromRight: layer.shift = QPointF((1 - t) * size.width(), 0); break;
      case PageTransition::Kind::slideUp: layer.shift = QPointF(0, (1 - t) * size.height()); break;
      case PageTransition::Kind::scale:
        layer.scale = 0.85 + 0.15 * t;
        layer.opacity = t;
        break;
      case PageTransition::Kind::none: break;
    }
  }
  return layer;
}

// Draws the widget's subtree through one transform and opacity.
class LayerEffect final : public QGraphicsEffect {
 public:
  void set(const Layer& layer) {
    if (layer.scale == scale_ && layer.rotation == rotation_ && layer.origin == origin_ && layer.opacity == opacity_) return;
    scale_ = layer.scale;
    rotation_ = layer.rotation;
    origin_ = layer.origin;
    opacity_ = layer.opacity;
    updateBoundingRect();
    update();
  }

 protected:
  QRectF boundingRectFor(const QRectF& rect) const override { return transformAbout(rect).mapRect(rect); }
  void draw(QPainter* painter) override {
    if (opacity_ <= 0) return;
    // The subtree in device pixels, drawn through the layer's transform about its origin there
    // (as Qt's own opacity effect draws, with no world transform).
    QPoint offset;
    const QPixmap pixmap = sourcePixmap(Qt::DeviceCoordinates, &offset, QGraphicsEffect::NoPad);
    painter->save();
    painter->setOpacity(opacity_);
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->setWorldTransform(transformAbout(QRectF(offset, QSizeF(pixmap.size()))));
    painter->drawPixmap(offset, pixmap);
    painter->restore();
  }

 private:
  QTransform transformAbout(const QRectF& r) const {
    const QPointF origin(r.left() + r.width() * (origin_.x + 1) / 2, r.top() + r.height() * (origin_.y + 1) / 2);
    QTransform t;
    t.translate(origin.x(), origin.y());
    t.rotateRadians(rotation_);
    t.scale(scale_, scale_);
    t.translate(-origin.x(), -origin.y());
    return t;
  }

  double scale_ = 1, rotation_ = 0, opacity_ = 1;
  Alignment origin_ = Alignments::center;
};

QRegion roundedRegion(QSize size, const BorderRadius& r) {
  const QRectF box(QPointF(0, 0), QSizeF(size));
  if (r == BorderRadius{}) return QRegion(box.toRect());
  QPainterPath rounded;
  rounded.moveTo(r.topLeft, 0);
  rounded.lineTo(box.width() - r.topRight, 0);
  rounded.quadTo(box.width(), 0, box.width(), r.topRight);
  rounded.lineTo(box.width(), box.height() - r.bottomRight);
  rounded.quadTo(box.width(), box.height(), box.width() - r.bottomRight, box.height());
  rounded.lineTo(r.bottomLeft, box.height());
  rounded.quadTo(0, box.height(), 0, box.height() - r.bottomLeft);
  rounded.lineTo(0, r.topLeft);
  rounded.quadTo(0, 0, r.topLeft, 0);
  return QRegion(rounded.toFillPolygon().toPolygon());
}

}  // namespace

QRect shownRect(const RenderNode& node) {
  const Layer layer = layerOf(node);
  return node.rect.translated(static_cast<int>(std::lround(layer.shift.x())), static_cast<int>(std::lround(layer.shift.y())));
}

void applyLayer(RenderNode& node) {
  QWidget* widget = node.widget.data();
  if (!widget) return;
  const Layer layer = layerOf(node);
  auto* effect = dynamic_cast<LayerEffect*>(widget->graphicsEffect());
  if (layer.needsEffect()) {
    if (!effect) widget->setGraphicsEffect(effect = new LayerEffect());
    effect->set(layer);
  } else if (effect) {
    widget->setGraphicsEffect(nullptr);
  }
  if (auto* clip = viewAs<ClipRRect>(node)) {
    const QRegion mask = roundedRegion(node.rect.size(), clip->borderRadius);
    if (widget->mask() != mask) widget->setMask(mask);
  }
}

}  // namespace engine
