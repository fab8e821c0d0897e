#pragma once

#include <QSize>
#include <limits>

#include "engine/views/element.h"
#include "engine/views/geometry.h"

namespace engine {

class Renderer;
struct RenderNode;

// Constraints handed down: the sizes a child may take.
struct Box {
  static constexpr double inf = std::numeric_limits<double>::infinity();
  double minW = 0, maxW = inf, minH = 0, maxH = inf;

  static Box tight(double w, double h) { return {w, w, h, h}; }
  static Box loose(double w, double h) { return {0, w, 0, h}; }
  Box loosen() const { return {0, maxW, 0, maxH}; }
  Box deflate(const EdgeInsets& e) const;
  bool boundedW() const { return maxW < inf; }
  bool boundedH() const { return maxH < inf; }
  Size constrain(Size s) const;
};

// One layout pass over the tree (constraints down, sizes up): each render element's node gets
// its rectangle in its parent's widget. Scrollables report their extents to their controllers.
class LayoutPass {
 public:
  explicit LayoutPass(Renderer& renderer) : renderer_(renderer) {}
  void run(Element& root, QSize window);

 private:
  Size layout(Element& element, const Box& box);
  void place(Element& element, Offset at);
  Size measure(Element& element, RenderNode* node, const Box& box);

  Size flex(Element& e, const Box& c, bool vertical);
  Size stack(Element& e, const Box& c);
  Size scroll(Element& e, RenderNode* node, const Box& c);
  Size scaffold(Element& e, const Box& c);
  Size appBar(Element& e, const Box& c);
  Size field(Element& e, RenderNode* node, const Box& c);
  Size text(Element& e, const Box& c);
  Size card(Element& e, RenderNode* node, const Box& c);
  Size passThrough(Element& e, const Box& c);

  Renderer& renderer_;
};

}  // namespace engine
