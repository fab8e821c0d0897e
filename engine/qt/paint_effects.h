#pragma once

// What a primitive does to the whole of its subtree on screen: opacity, a rounded clip, a
// transform, and a route's transition while it runs. The renderer applies these after layout.

#include <QRect>
#include <utility>

#include "engine/widgets/decoration.h"

namespace engine {

class Renderer;
class View;
struct RenderNode;

// Where the node's widget shows: its layout rectangle, moved by a translation or a sliding
// transition.
QRect shownRect(const RenderNode& node);
// Sets (or clears) the node's layer: its graphics effect for opacity and scaling, its mask for
// clipping, the shadow it casts beyond its own rectangle.
void applyLayer(Renderer& renderer, RenderNode& node);

// The colour and corners of a dialog's or a sheet's card (a sheet rounds its top corners only).
std::pair<Color, BorderRadius> cardLookOf(const View& card);

}  // namespace engine
