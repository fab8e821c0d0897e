/*
 * Finds the widgets that stand for an element by walking down from it; the rectangle and the
 * at-rest test both build on that list.
 */
#include "engine/qt/drawn_place.h"

#include <QWidget>

#include "engine/nav/route_scope.h"
#include "engine/qt/renderer.h"
#include "engine/views/element.h"

namespace engine {

namespace {

// The first widget met ends the descent, even when it is hidden, so widgets nested in it are not
// listed.
void collectWidgets(Renderer& renderer, const Element& element, std::vector<QWidget*>& out) {
  if (QWidget* widget = renderer.widgetFor(element)) {
    if (widget->isVisible()) out.push_back(widget);
    return;
  }
  element.visitShownChildren([&](Element& child) { collectWidgets(renderer, child, out); });
}

}  // namespace

std::vector<QWidget*> drawnWidgets(Renderer& renderer, const Element& element) {
  std::vector<QWidget*> widgets;
  collectWidgets(renderer, element, widgets);
  return widgets;
}

QRect drawnRect(Renderer& renderer, const Element& element, const QWidget& top) {
  QRect out;
  // Uniting with the initial null rectangle yields the other one, so the origin is not drawn in.
  for (QWidget* w : drawnWidgets(renderer, element)) out = out.united(QRect(w->mapTo(&top, QPoint(0, 0)), w->size()));
  return out;
}

// Looks at the element and all its ancestors: one frame at 0.4, or one exiting, is enough for
// false.
bool drawnAtRest(Renderer& renderer, const Element& element) {
  for (const Element* e = &element; e; e = e->parent())
    if (auto* frame = dynamic_cast<const RouteFrame*>(&e->view()); frame && (frame->animationValue < 1 || frame->exiting)) return false;
  return !drawnWidgets(renderer, element).empty();
}

}  // namespace engine
