#pragma once

// What a primitive does to the whole of its subtree on screen: opacity, a rounded clip, a
// transform, and a route's transition while it runs. The renderer applies these after layout.

#include <QRect>

namespace engine {

class Renderer;
struct RenderNode;

// Where the node's widget shows: its layout rectangle, moved by a translation or a sliding
// transition.
QRect shownRect(const RenderNode& node);
// Sets (or clears) the node's layer: its graphics effect for opacity and scaling, its mask for
// clipping, the shadow it casts beyond its own rectangle.
void applyLayer(Renderer& renderer, RenderNode& node);

}  // namespace engine
