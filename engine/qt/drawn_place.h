#pragma once

#include <QRect>
#include <vector>

class QWidget;

namespace engine {

class Element;
class Renderer;

// Where the renderer draws an element: its own widget, or the outermost widgets below it (shown
// ones only). Shared by the in-process test driver and the shipped program's test driver.
std::vector<QWidget*> drawnWidgets(Renderer& renderer, const Element& element);
// Their united rectangle in `top`'s coordinates; empty when nothing of it is drawn.
QRect drawnRect(Renderer& renderer, const Element& element, const QWidget& top);
// Drawn, and no route around it still coming in or going out (where a student would click it).
bool drawnAtRest(Renderer& renderer, const Element& element);

}  // namespace engine
