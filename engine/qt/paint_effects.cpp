#include "engine/qt/paint_effects.h"

#include <QEvent>
#include <QGraphicsEffect>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QRegion>
#include <QWidget>
#include <cmath>

#include "engine/nav/modal_routes.h"
#include "engine/nav/route_scope.h"
#include "engine/widgets/overlays.h"
#include "engine/qt/qt_style.h"
#include "engine/qt/renderer.h"
#include "engine/widgets/scaffold.h"
#include "engine/widgets/buttons.h"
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

// Whether the node is drawn directly in a route's frame (its barrier or the top of its page),
// and which frame.
bool routeFrameAround(const RenderNode& node, const RouteFrame*& frame) {
  const Element* e = node.element ? node.element->parent() : nullptr;
  while (e && !isRenderElement(*e)) e = e->parent();
  frame = e ? dynamic_cast<const RouteFrame*>(&e->view()) : nullptr;
  return frame != nullptr;
}

Layer layerOf(const RenderNode& node) {
  Layer layer;
  if (auto* v = viewAs<Opacity>(node)) layer.opacity = std::clamp(v->opacity, 0.0, 1.0);
  if (auto* v = viewAs<Transform>(node)) {
    layer.scale = v->scale;
    layer.rotation = v->rotation;
    layer.origin = v->alignment;
    layer.shift = QPointF(v->translation.dx, v->translation.dy);
  }
  const RouteFrame* route = nullptr;
  if (routeFrameAround(node, route) && route->animationValue < 1) {
    const double t = route->transition.curve.transform(std::clamp(route->animationValue, 0.0, 1.0));
    // A modal route's barrier covers the window from the start, so that it takes the pointer
    // while the page comes in; it only fades.
    if (viewAs<ModalBarrier>(node)) {
      if (route->transition.kind != PageTransition::Kind::none) layer.opacity = t;
      return layer;
    }
    const QSizeF size = node.rect.size();
    switch (route->transition.kind) {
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

// The part of a widget's shadows that falls outside it (an app bar's on the page under it):
// a sibling just above the widget that lets the mouse through and follows it.
class ShadowOverlay final : public QWidget {
 public:
  static ShadowOverlay* of(QWidget& caster) {
    return dynamic_cast<ShadowOverlay*>(caster.property(kProperty).value<QObject*>());
  }

  explicit ShadowOverlay(QWidget& caster) : QWidget(caster.parentWidget()), caster_(&caster) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    caster.setProperty(kProperty, QVariant::fromValue<QObject*>(this));
    caster.installEventFilter(this);
    QObject::connect(&caster, &QObject::destroyed, this, &QObject::deleteLater);
  }

  // `box` is where the shadows' box sits in the caster; they fade with it.
  void cast(const QRectF& box, std::vector<BoxShadow> shadows, BoxShape shape, std::optional<BorderRadius> radius, double opacity) {
    box_ = box;
    opacity_ = opacity;
    decoration_ = BoxDecoration{.borderRadius = radius, .boxShadow = std::move(shadows), .shape = shape};
    follow();
    update();
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    switch (event->type()) {
      case QEvent::Move:
      case QEvent::Resize:
      case QEvent::Show:
      case QEvent::Hide:
      case QEvent::ZOrderChange: follow(); break;
      default: break;
    }
    return QWidget::eventFilter(watched, event);
  }

  void paintEvent(QPaintEvent*) override {
    if (!caster_) return;
    QPainter p(this);
    // Only outside the caster (its mask, when it has one): inside it paints its own.
    QRegion outside(rect());
    const QRegion own = caster_->mask().isEmpty() ? QRegion(caster_->rect()) : caster_->mask();
    outside -= own.translated(caster_->pos() - pos());
    p.setClipRegion(outside);
    p.setOpacity(opacity_);
    paintDecoration(p, box_.translated(caster_->pos() - pos()), decoration_);
  }

 private:
  static constexpr const char* kProperty = "brightfenShadowOverlay";

  void follow() {
    if (!caster_ || caster_->parentWidget() != parentWidget()) return hide();
    double reach = 0;
    for (const auto& s : decoration_.boxShadow)
      reach = std::max(reach, s.blurRadius + s.spreadRadius + std::max(std::abs(s.offset.dx), std::abs(s.offset.dy)));
    const int r = static_cast<int>(std::ceil(reach)) + 1;
    setGeometry(caster_->geometry().adjusted(-r, -r, r, r));
    setVisible(caster_->isVisible() && !decoration_.boxShadow.empty());
    // Right above the caster: over what is under it, under what comes after it.
    const auto siblings = parentWidget()->children();
    const auto at = siblings.indexOf(caster_);
    QWidget* above = nullptr;
    for (auto i = at + 1; i < siblings.size() && !above; ++i)
      if (auto* w = qobject_cast<QWidget*>(siblings[i]); w && w != this) above = w;
    if (above) stackUnder(above);
    else raise();
  }

  QPointer<QWidget> caster_;
  QRectF box_;
  BoxDecoration decoration_;
  double opacity_ = 1;
};

// The shadows a node casts, and the box that casts them in the node's widget.
struct Shadows {
  QRectF box;
  std::vector<BoxShadow> shadows;
  BoxShape shape = BoxShape::rectangle;
  std::optional<BorderRadius> radius;
};

Shadows shadowsOf(const RenderNode& node) {
  const QRectF whole(QPointF(0, 0), QSizeF(node.rect.size()));
  if (auto* v = viewAs<AppBarLayout>(node); v && v->elevation > 0)
    return {whole, {BoxShadow{.color = 0x3D000000, .offset = {0, v->elevation / 2}, .blurRadius = v->elevation}}};
  if (auto* v = viewAs<ElevatedButton>(node)) {
    const ButtonStyle style = v->style.value_or(ButtonStyle{});
    const double elevation = v->enabled() ? style.elevation.value_or(2) : 0;
    if (elevation <= 0) return {};
    return {whole, {BoxShadow{.color = 0x33000000, .offset = {0, elevation / 2}, .blurRadius = elevation}}, BoxShape::rectangle,
            style.borderRadius.value_or(BorderRadius::circular(4))};
  }
  if (viewAs<FloatingActionButton>(node))
    return {whole, {BoxShadow{.color = 0x40000000, .offset = {0, 3}, .blurRadius = 6}}, BoxShape::circle, std::nullopt};
  if (viewAs<Dialog>(node) || viewAs<AlertDialog>(node) || viewAs<BottomSheetFrame>(node))
    return {node.card, {BoxShadow{.offset = {0, 4}, .blurRadius = 12}}, BoxShape::rectangle, cardLookOf(node.element->view()).second};
  if (auto* v = viewAs<Container>(node); v && v->decoration && !v->decoration->boxShadow.empty()) {
    const EdgeInsets m = v->margin;
    return {whole.adjusted(m.left, m.top, -m.right, -m.bottom), v->decoration->boxShadow, v->decoration->shape, v->decoration->borderRadius};
  }
  return {};
}

// A page's body goes under its bars, so that their shadows fall on it.
void lowerBody(Renderer& renderer, const RenderNode& node) {
  auto* scaffold = node.element ? dynamic_cast<PrimitiveElement*>(node.element) : nullptr;
  if (!scaffold || !viewAs<ScaffoldLayout>(node) || scaffold->slots().size() <= ScaffoldLayout::body) return;
  Element* body = scaffold->slots()[ScaffoldLayout::body].get();
  std::function<QWidget*(Element&)> below = [&](Element& e) -> QWidget* {
    if (QWidget* w = renderer.widgetFor(e)) return w;
    QWidget* found = nullptr;
    e.visitShownChildren([&](Element& child) {
      if (!found) found = below(child);
    });
    return found;
  };
  QWidget* shown = body ? below(*body) : nullptr;
  if (!shown || !shown->parentWidget()) return;
  for (QObject* child : shown->parentWidget()->children()) {
    if (auto* w = qobject_cast<QWidget*>(child)) {
      if (w != shown) shown->lower();
      return;
    }
  }
}

}  // namespace

std::pair<Color, BorderRadius> cardLookOf(const View& card) {
  if (auto* v = dynamic_cast<const Dialog*>(&card))
    return {v->backgroundColor.value_or(Colors::white), v->borderRadius.value_or(BorderRadius::circular(4))};
  if (auto* v = dynamic_cast<const AlertDialog*>(&card)) return {v->backgroundColor.value_or(Colors::white), BorderRadius::circular(4)};
  if (auto* v = dynamic_cast<const BottomSheetFrame*>(&card))
    return {v->backgroundColor.value_or(Colors::white), BorderRadius{.topLeft = 12, .topRight = 12}};
  return {Colors::white, BorderRadius{}};
}

QRect shownRect(const RenderNode& node) {
  const Layer layer = layerOf(node);
  return node.rect.translated(static_cast<int>(std::lround(layer.shift.x())), static_cast<int>(std::lround(layer.shift.y())));
}

void applyLayer(Renderer& renderer, RenderNode& node) {
  QWidget* widget = node.widget.data();
  if (!widget) return;
  lowerBody(renderer, node);
  Shadows cast = shadowsOf(node);
  const Layer layer = layerOf(node);
  ShadowOverlay* overlay = ShadowOverlay::of(*widget);
  if (!cast.shadows.empty() && !overlay && widget->parentWidget()) overlay = new ShadowOverlay(*widget);
  if (overlay) overlay->cast(cast.box, std::move(cast.shadows), cast.shape, cast.radius, layer.opacity);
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
  // A dialog or sheet is its card, for the eye and the pointer: beside it the barrier shows and
  // takes the taps.
  if (viewAs<Dialog>(node) || viewAs<AlertDialog>(node) || viewAs<BottomSheetFrame>(node)) {
    // (An empty mask would be none: then the whole node would cover the barrier.)
    const QRect card = node.card.toAlignedRect().united(QRect(node.card.topLeft().toPoint(), QSize(1, 1)));
    const QRegion mask = roundedRegion(card.size(), cardLookOf(node.element->view()).second).translated(card.topLeft());
    if (widget->mask() != mask) widget->setMask(mask);
  }
}

}  // namespace engine
