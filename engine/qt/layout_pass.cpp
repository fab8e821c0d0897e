/*
 * Sizes and positions the element tree in one recursive walk. layout offers an element a Box of
 * minimum and maximum sizes, measure picks the rule for its view type, lays out the children in
 * boxes derived from that one and places them relative to the element's own corner, and the
 * resulting size travels back up. Containers with longer rules, such as flex, stack, scroll and
 * scaffold, have their own methods, which measure calls. The results land in the rect of each
 * render node, where layout writes the size and place the position, and native widgets get their
 * geometry on the way. A parent has to lay a child out before placing it wherever the position
 * depends on the child's size.
 */
#include "engine/qt/layout_pass.h"

#include <QFontMetricsF>
#include <QLineEdit>
#include <QTextDocument>
#include <algorithm>
#include <cmath>

#include "engine/nav/modal_routes.h"
#include "engine/nav/route_scope.h"
#include "engine/nav/scaffold_messenger.h"
#include "engine/qt/multiline_field.h"
#include "engine/qt/native_widgets.h"
#include "engine/qt/qt_style.h"
#include "engine/qt/renderer.h"
#include "engine/qt/text_layout.h"
#include "engine/views/theme.h"
#include "engine/widgets/widgets.h"

namespace engine {

namespace {

// Null when the view is of another type. A view derived from V matches as well, so the order of
// the tests in measure decides which rule such a view gets.
template <class V>
const V* viewAs(const Element& e) {
  return dynamic_cast<const V*>(&e.view());
}

// The children in slot order; null where a slot is empty or not on screen.
std::vector<Element*> slotsOf(Element& e) {
  std::vector<Element*> out;
  if (auto* p = dynamic_cast<PrimitiveElement*>(&e)) {
    // Empty slots stay in the list as null so that the indexes keep their meaning: a list tile's
    // trailing control is slot 3 even when it has no subtitle.
    const auto& slots = p->slots();
    for (std::size_t i = 0; i < slots.size(); ++i)
      out.push_back(slots[i] && p->primitive().showsChild(i) ? slots[i].get() : nullptr);
  } else {
    // Other elements have no numbered slots; here an index is just the order of the visit, and
    // there are no nulls.
    e.visitShownChildren([&](Element& child) { out.push_back(&child); });
  }
  return out;
}

// An index past the end reads like an empty slot, so callers can ask for optional children without
// checking the count.
Element* slot(const std::vector<Element*>& slots, std::size_t i) { return i < slots.size() ? slots[i] : nullptr; }

// The first render element at or below `e` (through stateless and stateful views).
Element* renderBelow(Element& e) {
  if (isRenderElement(e)) return &e;
  Element* found = nullptr;
  // The visit cannot be stopped early, so once something is found the remaining children are
  // passed over; the first in visiting order wins.
  e.visitShownChildren([&](Element& child) {
    if (!found) found = renderBelow(child);
  });
  return found;
}

// When the limits cross, the lower one wins: clampTo(50, 60, 40) is 60. std::clamp would be
// undefined for such limits.
double clampTo(double v, double lo, double hi) { return std::max(lo, std::min(v, hi)); }

// The width a line of text takes in the style it would have at `context`.
double singleLineWidth(Element& context, const Text& text) {
  const QFontMetricsF fm(fontFor(effectiveTextStyle(context, text.style), text.textScaleFactor.value_or(textScaleAt(context))));
  // The huge rectangle keeps the text from being cut or wrapped. Rounding up and adding 1, as
  // text() does, leaves room once sizes become whole pixels: 57.3 gives 59.
  return std::ceil(fm.boundingRect(QRectF(0, 0, 1e6, 1e6), Qt::TextSingleLine, toQString(text.data)).width()) + 1;
}

// How a dropdown takes its width: all it is offered, or that of its widest item. Only the chosen
// item is built; the others are measured where they are plain text.
struct DropdownFit {
  bool expanded = false;
  double widestItem = 0;
};

// Items whose child is not a Text add nothing to widestItem; the chosen one still counts through
// its laid out size in measure.
template <class T>
DropdownFit fitOf(Element& e, const DropdownButton<T>& d) {
  DropdownFit fit{.expanded = d.isExpanded};
  for (const auto& item : d.items)
    if (const auto* text = item.child.template as<Text>()) fit.widestItem = std::max(fit.widestItem, singleLineWidth(e, *text));
  return fit;
}

// Recognises drop-downs with string or int values. For any other view the result is nullopt and
// measure goes on to its later cases.
std::optional<DropdownFit> dropdownFit(Element& e) {
  if (auto* d = viewAs<DropdownButton<std::string>>(e)) return fitOf(e, *d);
  if (auto* d = viewAs<DropdownButton<int>>(e)) return fitOf(e, *d);
  return std::nullopt;
}

// Maps -1 to the near edge, 0 to the middle and 1 to the far edge: 40 inside 100 at x = 0 starts
// at 60 * 1 / 2 = 30. An inner size larger than the outer gives a negative offset, so at 0 it
// sticks out equally on both sides.
Offset aligned(Alignment a, Size outer, Size inner) {
  return {(outer.width - inner.width) * (a.x + 1) / 2, (outer.height - inner.height) * (a.y + 1) / 2};
}

}  // namespace

// Limits stop at zero, so insets wider than the space leave an empty box rather than a negative
// one: 0 to 30 less 40 is 0 to 0.
Box Box::deflate(const EdgeInsets& e) const {
  const double h = e.horizontal(), v = e.vertical();
  return {std::max(0.0, minW - h), std::max(0.0, maxW - h), std::max(0.0, minH - v), std::max(0.0, maxH - v)};
}

// If a minimum exceeds its maximum, the minimum wins, as in clampTo.
Size Box::constrain(Size s) const { return {clampTo(s.width, minW, maxW), clampTo(s.height, minH, maxH)}; }

void LayoutPass::run(Element& root, QSize window) {
  // The tight box makes the root fill the window whatever size it would measure.
  layout(root, Box::tight(window.width(), window.height()));
  place(root, {0, 0});
}

Size LayoutPass::layout(Element& e, const Box& c) {
  // Stateless and stateful views have no size of their own; the work goes straight to the render
  // element under them. With none there, the result is the smallest size the box allows.
  Element* target = renderBelow(e);
  if (!target) return c.constrain({0, 0});
  RenderNode* node = renderer_.node(*target);
  // Clamping here lets the rules in measure return the size they would like without checking it
  // against the box themselves.
  Size s = c.constrain(measure(*target, node, c));
  // An infinite size can come out of an unbounded axis and has no whole-pixel value for lround, so
  // it counts as 0.
  if (!std::isfinite(s.width)) s.width = 0;
  if (!std::isfinite(s.height)) s.height = 0;
  // Only the stored rect is rounded. The parent gets the exact size, so fractions do not add up
  // along a row: three children 33.4 wide start at 0, 33 and 67. When a child is laid out twice,
  // the last size stays.
  if (node) node->rect.setSize(QSize(static_cast<int>(std::lround(s.width)), static_cast<int>(std::lround(s.height))));
  return s;
}

void LayoutPass::place(Element& e, Offset at) {
  // Resolves to the same element as layout did, so the position joins the size already in that
  // rect; moveTopLeft leaves the size alone.
  Element* target = renderBelow(e);
  if (!target) return;
  if (RenderNode* node = renderer_.node(*target))
    node->rect.moveTopLeft(QPoint(static_cast<int>(std::lround(at.dx)), static_cast<int>(std::lround(at.dy))));
}

// Lays the children over each other at the corner, all in the box given, and takes the largest
// width and height among them, or the minimum size when there are none.
Size LayoutPass::passThrough(Element& e, const Box& c) {
  Size size{c.minW, c.minH};
  for (Element* child : slotsOf(e)) {
    if (!child) continue;
    const Size s = layout(*child, c);
    place(*child, {0, 0});
    size = {std::max(size.width, s.width), std::max(size.height, s.height)};
  }
  return size;
}

Size LayoutPass::measure(Element& e, RenderNode* node, const Box& c) {
  const auto kids = slotsOf(e);
  // For views with a single child, this is that child, or null.
  Element* only = slot(kids, 0);
  // An unbounded axis counts as 0 here. Rules that need a usable length in that case test boundedW
  // or boundedH and bring their own fallback.
  const double W = c.boundedW() ? c.maxW : 0, H = c.boundedH() ? c.maxH : 0;

  if (viewAs<ScrollView>(e)) return scroll(e, node, c);
  if (viewAs<Column>(e)) return flex(e, c, true);
  if (viewAs<Row>(e)) return flex(e, c, false);
  if (viewAs<Stack>(e) || viewAs<IndexedStack>(e)) return stack(e, c);
  if (viewAs<ScaffoldLayout>(e)) return scaffold(e, c);
  if (viewAs<AppBarLayout>(e)) return appBar(e, c);
  if (viewAs<EditableText>(e)) return field(e, node, c);
  if (viewAs<Text>(e) || viewAs<RichText>(e) || viewAs<Html>(e)) return text(e, c);
  if (viewAs<Dialog>(e) || viewAs<AlertDialog>(e) || viewAs<BottomSheetFrame>(e)) return card(e, node, c);

  if (auto* v = viewAs<Padding>(e)) {
    const EdgeInsets p = v->padding;
    Size s{};
    if (only) {
      s = layout(*only, c.deflate(p));
      place(*only, {p.left, p.top});
    }
    // Without a child the padding alone gives the size.
    return {s.width + p.horizontal(), s.height + p.vertical()};
  }
  if (auto* v = viewAs<SizedBox>(e)) {
    Box inner = c;
    // The wanted width yields to the box: 500 offered 0 to 300 becomes 300, and the child is held
    // to exactly that.
    if (v->width) inner.minW = inner.maxW = clampTo(*v->width, c.minW, c.maxW);
    if (v->height) inner.minH = inner.maxH = clampTo(*v->height, c.minH, c.maxH);
    Size s{inner.minW, inner.minH};
    if (only) {
      s = layout(*only, inner);
      place(*only, {0, 0});
    }
    // A fixed axis reports its clamped value; a free one follows the child, or the minimum when
    // there is no child.
    return {v->width ? inner.maxW : s.width, v->height ? inner.maxH : s.height};
  }
  if (auto* v = viewAs<Container>(e)) {
    const EdgeInsets m = v->margin, p = v->padding;
    // The margin comes off first, so width and height include the padding but not the margin.
    // Width 100 with 10 of padding and 5 of margin on each side gives the child 80 and returns
    // 110.
    Box outer = c.deflate(m);
    if (v->width) outer.minW = outer.maxW = clampTo(*v->width, outer.minW, outer.maxW);
    if (v->height) outer.minH = outer.maxH = clampTo(*v->height, outer.minH, outer.maxH);
    Box inner = outer.deflate(p);
    // The child must be free to be smaller than the box, or there would be no slack to align it
    // in.
    if (v->alignment) inner = inner.loosen();
    Size cs{};
    if (only) cs = layout(*only, inner);
    Size box{cs.width + p.horizontal(), cs.height + p.vertical()};
    // With an alignment the box fills the space offered where that is bounded. Without a child it
    // takes the width or height that was set, and otherwise shrinks to its padding or the minimum.
    if (v->alignment || !only) {
      if (outer.boundedW() && (v->alignment || v->width)) box.width = outer.maxW;
      if (outer.boundedH() && (v->alignment || v->height)) box.height = outer.maxH;
    }
    box = outer.constrain(box);
    if (only) {
      // The slack is measured inside the padding, after the box has been clamped, so the child is
      // aligned in the final area.
      const Offset at = aligned(v->alignment.value_or(Alignments::topLeft), {box.width - p.horizontal(), box.height - p.vertical()}, cs);
      place(*only, {m.left + p.left + at.dx, m.top + p.top + at.dy});
    }
    return {box.width + m.horizontal(), box.height + m.vertical()};
  }
  // Fills each bounded axis and shrinks to the child on an unbounded one, where there is no far
  // edge to align to.
  if (auto* v = viewAs<Align>(e); v || viewAs<Center>(e)) {
    const Alignment a = v ? v->alignment : viewAs<Center>(e)->alignment;
    Size cs{};
    if (only) cs = layout(*only, c.loosen());
    const Size box{c.boundedW() ? c.maxW : cs.width, c.boundedH() ? c.maxH : cs.height};
    if (only) place(*only, aligned(a, box, cs));
    return box;
  }
  if (auto* v = viewAs<AspectRatio>(e)) {
    // The width leads and the height follows from it; if that is too tall, the height limit leads
    // instead. Ratio 2 in 300 by 100 wants 300 by 150 and ends as 200 by 100. The 0.01 guards the
    // division against a zero ratio.
    double w = c.boundedW() ? c.maxW : (c.boundedH() ? c.maxH * v->aspectRatio : 100);
    double h = w / std::max(0.01, v->aspectRatio);
    if (h > c.maxH) h = c.maxH, w = h * v->aspectRatio;
    if (only) {
      layout(*only, Box::tight(w, h));
      place(*only, {0, 0});
    }
    return {w, h};
  }
  if (auto* v = viewAs<Icon>(e)) {
    const double s = v->size.value_or(24);
    return {s, s};
  }
  if (auto* v = viewAs<Image>(e)) {
    const double w = v->width.value_or(c.boundedW() ? c.maxW : 48);
    // A height the box fixes exactly is used as it is; otherwise the image is three quarters as
    // tall as it is wide, so 200 gives 150.
    const Size s{w, v->height.value_or(c.boundedH() && c.minH == c.maxH ? c.maxH : w * 0.75)};
    if (Element* standIn = networkStandIn(e, node ? node->widget.data() : nullptr)) {
      layout(*standIn, Box::tight(s.width, s.height));
      place(*standIn, {0, 0});
    }
    return s;
  }
  if (auto* v = viewAs<Svg>(e)) return {v->width.value_or(24), v->height.value_or(24)};
  if (viewAs<ElevatedButton>(e) || viewAs<TextButton>(e) || viewAs<OutlinedButton>(e)) {
    const auto* options = dynamic_cast<const ButtonOptions*>(&e.view());
    const ButtonStyle s = options && options->style ? *options->style : ButtonStyle{};
    const EdgeInsets p = s.padding.value_or(EdgeInsets::symmetric(16, 8));
    // Used as a floor: a label 20 wide with 32 of horizontal padding needs 52 and still gets 64,
    // while one 50 wide gets 82.
    const Size min = s.minimumSize.value_or(Size{64, 36});
    Size cs{};
    if (only) cs = layout(*only, c.loosen().deflate(p));
    const Size box = c.constrain({std::max(min.width, cs.width + p.horizontal()), std::max(min.height, cs.height + p.vertical())});
    // Centred in the whole box rather than in the padded part, so a label in a button held at its
    // minimum size sits in the middle.
    if (only) place(*only, aligned(Alignments::center, box, cs));
    return box;
  }
  // && binds tighter than ||, so the name test applies just to views that are not Interactive. It
  // finds a Radio of any value type without naming the type. An Interactive one is caught by the
  // next test and gets the same 40 by 40.
  if (viewAs<IconButton>(e) || viewAs<FloatingActionButton>(e) || viewAs<Checkbox>(e) || viewAs<Switch>(e) ||
      dynamic_cast<const Interactive*>(&e.view()) == nullptr && e.view().typeName().find("Radio<") != std::string::npos) {
    const double s = viewAs<FloatingActionButton>(e) ? 56 : (viewAs<IconButton>(e) ? 48 : 40);
    if (only) place(*only, aligned(Alignments::center, {s, s}, layout(*only, Box::loose(s, s))));
    return {s, s};
  }
  if (e.view().typeName().find("Radio<") != std::string::npos) return {40, 40};
  // Slots are leading, title, subtitle and trailing. The trailing control is laid out before the
  // texts because its width decides what is left for them. At 360 wide, with a leading control and
  // a trailing one 40 wide, the texts get from 72 to 288, or 216.
  if (auto* v = viewAs<ListTile>(e)) {
    const double h = v->subtitle ? 72 : (v->dense ? 48 : 56), w = c.boundedW() ? c.maxW : 320;
    double left = 16, right = w - 16;
    if (Element* lead = slot(kids, 0)) {
      const Size s = layout(*lead, Box::loose(40, h));
      place(*lead, {16, (h - s.height) / 2});
      // A fixed start, whatever the leading control's width, so the titles of neighbouring tiles
      // line up.
      left = 72;
    }
    if (Element* trail = slot(kids, 3)) {
      const Size s = layout(*trail, Box::loose(w / 2, h));
      right -= s.width;
      place(*trail, {right, (h - s.height) / 2});
      right -= 16;
    }
    Element* title = slot(kids, 1);
    Element* subtitle = slot(kids, 2);
    const Size ts = title ? layout(*title, Box::loose(std::max(0.0, right - left), h)) : Size{};
    const Size ss = subtitle ? layout(*subtitle, Box::loose(std::max(0.0, right - left), h)) : Size{};
    // Title and subtitle are centred as one block: 20 and 16 high in a tile of 72 start at 18.
    const double top = (h - ts.height - ss.height) / 2;
    if (title) place(*title, {left, top});
    if (subtitle) place(*subtitle, {left, top + ts.height});
    return {w, h};
  }
  if (viewAs<Slider>(e)) return {c.boundedW() ? c.maxW : 200, 40};
  if (auto* v = viewAs<Divider>(e)) return {W, v->height};
  if (viewAs<LinearProgressIndicator>(e)) return {W, 4};
  if (viewAs<CircularProgressIndicator>(e)) return {36, 36};
  if (auto* v = viewAs<Card>(e)) {
    const EdgeInsets m = v->margin;
    Size s{};
    if (only) {
      s = layout(*only, c.deflate(m));
      place(*only, {m.left, m.top});
    }
    return {s.width + m.horizontal(), s.height + m.vertical()};
  }
  // Layers that cover the whole area: their children are stacked at the corner, each forced to the
  // full size.
  if (viewAs<RouteStack>(e) || viewAs<RouteFrame>(e) || viewAs<ModalBarrier>(e)) {
    for (Element* child : kids)
      if (child) {
        layout(*child, Box::tight(W, H));
        place(*child, {0, 0});
      }
    return {W, H};
  }
  if (viewAs<MessengerLayout>(e)) {
    if (Element* child = slot(kids, 0)) {
      layout(*child, Box::tight(W, H));
      place(*child, {0, 0});
    }
    // The bar lies over the content, which keeps its full height.
    if (Element* bar = slot(kids, 1)) {
      const bool floating = viewAs<SnackBar>(*renderBelow(*bar)) && viewAs<SnackBar>(*renderBelow(*bar))->floating;
      const double inset = floating ? 8 : 0;
      // The width is fixed and the height is the bar's own choice: in 400, a floating bar is 384
      // wide, 8 from the sides and from the bottom.
      const Size s = layout(*bar, Box{W - 2 * inset, W - 2 * inset, 0, H});
      place(*bar, {inset, H - s.height - inset});
    }
    return {W, H};
  }
  if (viewAs<SnackBar>(e)) {
    // The action goes first, since the content gets what it leaves. In 400 with an action 60 wide,
    // the action starts at 332 and the content may take 400 - 32 - 68 = 300.
    double actionW = 0;
    if (Element* action = slot(kids, 1)) {
      const Size s = layout(*action, Box::loose(W / 2, 48));
      actionW = s.width + 8;
      place(*action, {W - actionW, (48 - s.height) / 2});
    }
    double h = 48;
    if (Element* content = slot(kids, 0)) {
      const Size s = layout(*content, Box::loose(std::max(0.0, W - 32 - actionW), H));
      // The bar grows once the content is taller than 20: content 40 high gives 68, with 14 above
      // and below. The action stays centred in the first 48.
      h = std::max(48.0, s.height + 28);
      place(*content, {16, (h - s.height) / 2});
    }
    return {W, h};
  }
  if (auto* v = viewAs<TabStrip>(e); v && v->isScrollable) {
    // Each tab as wide as its label (a plain tab with 16 at each side, pills 8 apart), from the
    // start; the scroll view around the strip moves tabs that do not fit into view.
    const double pad = v->buttons ? 0 : 16, gap = v->buttons ? 8 : 0, edge = v->buttons ? 4 : 0;
    double x = edge;
    for (Element* child : kids) {
      if (!child) continue;
      // The first layout finds the label's own width; the second stretches the tab to include its
      // padding, so that its rect covers the whole cell.
      const double natural = layout(*child, Box{0, Box::inf, 0, 46}).width + 2 * pad;
      layout(*child, Box::tight(natural, 46));
      place(*child, {x, 0});
      x += natural + gap;
    }
    // Takes off the gap added after the last tab and adds the closing edge. Pills 50 and 70 wide
    // give 4 + 50 + 8 + 70 + 4 = 136; plain tabs with those labels give 82 + 102 = 184.
    const double total = kids.empty() ? 0 : x - gap + edge;
    // A strip shorter than the space offered still fills it.
    return {std::max({c.minW, W, total}), 48};
  }
  if (auto* v = viewAs<TabStrip>(e)) {
    // Equal cells, 120 each for three tabs in 360; the test avoids dividing by zero for a strip
    // without children.
    const double cellW = v->children.empty() ? 0 : W / v->children.size();
    double x = 0;
    for (Element* child : kids) {
      if (!child) continue;
      layout(*child, Box::tight(cellW, 46));
      place(*child, {x, 0});
      x += cellW;
    }
    return {W, 48};
  }
  if (auto* v = viewAs<Wrap>(e)) {
    double x = 0, y = 0, rowH = 0, widest = 0;
    for (Element* child : kids) {
      if (!child) continue;
      const Size s = layout(*child, c.loosen());
      // x already includes the spacing after the previous item. In 100 with spacing 10, items of
      // 40, 40 and 30 leave x at 100 for the third, which starts a new line. The x > 0 test keeps
      // an item wider than the line from leaving an empty line before it.
      if (x > 0 && x + s.width > W) x = 0, y += rowH + v->runSpacing, rowH = 0;
      place(*child, {x, y});
      x += s.width + v->spacing;
      // Leaves out the spacing after the last item of the line.
      widest = std::max(widest, x - v->spacing);
      rowH = std::max(rowH, s.height);
    }
    return {c.boundedW() ? W : widest, y + rowH};
  }
  if (const auto fit = dropdownFit(e)) {
    constexpr double arrow = 32;  // the arrow icon and its gap
    Size cs{};
    // The arrow's share comes off before the item is laid out, so a long item cannot run under it.
    if (only) cs = layout(*only, Box::loose(std::max(0.0, (c.boundedW() ? W : 300) - arrow), 48));
    // Unless it expands, the button is as wide as its widest item whichever is chosen.
    const double natural = std::max(cs.width, fit->widestItem) + arrow;
    // With items 80 and 120 wide the button is 152, so choosing another item does not move its
    // neighbours. Expanding needs a bounded width; without one the natural width is used.
    const double width = fit->expanded && c.boundedW() ? W : std::max(c.minW, std::min(natural, c.maxW));
    const Size box{width, std::max(48.0, cs.height)};
    if (only) place(*only, {0, (box.height - cs.height) / 2});
    return box;
  }
  if (viewAs<Spacer>(e)) return {c.minW, c.minH};
  if (viewAs<PlatformView>(e) || viewAs<WebView>(e) || viewAs<PdfView>(e) || viewAs<Chart>(e)) {
    const Size s{c.boundedW() ? W : 300, c.boundedH() ? H : 200};
    if (node && node->platformView) {
      // The native widget follows its placeholder's size.
      for (QObject* child : node->widget->children())
        if (auto* w = qobject_cast<QWidget*>(child)) w->setGeometry(0, 0, static_cast<int>(s.width), static_cast<int>(s.height));
    }
    return s;
  }
  if (const auto* drawer = viewAs<Drawer>(e)) {
    // The default is 304 or 85% of the space, whichever is less: 272 in 320, 304 in 800. A width
    // set on the view is still cut to the space offered.
    const double width = std::min(drawer->width.value_or(std::min(304.0, c.maxW * 0.85)), c.maxW);
    const double w = std::max(c.minW, width);
    if (only) {
      layout(*only, Box::tight(w, H));
      place(*only, {0, 0});
    }
    return {w, H};
  }
  // Views without a rule above add nothing of their own. Expanded, Flexible and Positioned have
  // none, because flex and stack read their options and shape the box beforehand.
  return passThrough(e, c);
}

Size LayoutPass::text(Element& e, const Box& c) {
  // Stands for no limit: wide enough that lines do not wrap, yet finite for the text measuring.
  const double maxW = c.boundedW() ? c.maxW : 1e6;
  if (auto* v = viewAs<Text>(e)) {
    const TextStyle style = effectiveTextStyle(e, v->style);
    const double scale = v->textScaleFactor.value_or(textScaleAt(e));
    const QString text = toQString(v->data);
    const std::optional<double> maxH = c.boundedH() ? std::optional(c.maxH) : std::nullopt;
    // With a minFontSize the font is fitted to the width, height and line limits first, so
    // everything measured below is in the font that fitting gave.
    const QFontMetricsF fm(v->minFontSize ? fittedFont(text, style, scale, maxW, maxH, v->maxLines, *v->minFontSize)
                                          : fontFor(style, scale));
    // TextSingleLine also treats line breaks in the text as spaces, so the result is one line
    // whatever the text contains.
    const bool single = v->maxLines == 1 || !v->softWrap;
    QRectF r = single ? fm.boundingRect(QRectF(0, 0, 1e6, 1e6), Qt::TextSingleLine, text)
                      : fm.boundingRect(QRectF(0, 0, maxW, 1e6), Qt::TextWordWrap, text);
    // Empty text still takes one line, so a label does not collapse and jump when its text
    // arrives.
    double h = std::max(r.height(), fm.lineSpacing());
    // Cuts the measured height at the allowed lines: five lines of 18 with maxLines 2 count as 36.
    if (v->maxLines) h = std::min(h, *v->maxLines * fm.lineSpacing());
    return {std::min(std::ceil(r.width()) + 1, maxW), std::ceil(h)};
  }
  // RichText and Html are measured through a document, with the same rounding as plain text.
  const QSizeF size = richDocumentSize(*richDocumentFor(e), maxW);
  return {std::min(std::ceil(size.width()) + 1, maxW), std::ceil(size.height())};
}

// Works in main and cross lengths so that one body serves Column and Row. Children without flex
// are measured first, then those with flex divide what is left, and last the children are placed
// along the main axis. The element must be a Column or Row, as the cast to the options is not
// checked.
Size LayoutPass::flex(Element& e, const Box& c, bool vertical) {
  const auto& options = static_cast<const FlexOptions&>(*dynamic_cast<const MultiChildOf<FlexOptions>*>(&e.view()));
  const double maxMain = vertical ? c.maxH : c.maxW, maxCross = vertical ? c.maxW : c.maxH;
  // Stretching needs a finite cross length; in an unbounded one the children keep their own size.
  const bool stretch = options.crossAxisAlignment == CrossAxisAlignment::stretch && maxCross < Box::inf;
  auto box = [&](double mainMin, double mainMax, double crossMin, double crossMax) {
    return vertical ? Box{crossMin, crossMax, mainMin, mainMax} : Box{mainMin, mainMax, crossMin, crossMax};
  };
  auto mainOf = [&](Size s) { return vertical ? s.height : s.width; };
  auto crossOf = [&](Size s) { return vertical ? s.width : s.height; };

  struct Item {
    Element* element;
    int flex = 0;
    // Expanded has to fill its share; Flexible may take less.
    bool tight = true;
    Size size{};
  };
  std::vector<Item> items;
  for (Element* child : slotsOf(e)) {
    if (!child) continue;
    Item item{child};
    // Looks through stateless and stateful views, so an Expanded returned by one still flexes.
    // Children off screen were dropped above and take neither space nor a gap.
    if (Element* r = renderBelow(*child)) {
      if (auto* x = viewAs<Expanded>(*r)) item.flex = x->flex;
      else if (auto* f = viewAs<Flexible>(*r)) item.flex = f->flex, item.tight = false;
      else if (auto* s = viewAs<Spacer>(*r)) item.flex = s->flex;
    }
    items.push_back(item);
  }
  // In an unbounded main axis there is no leftover to divide, so flexible children are measured
  // like the others.
  const bool canFlex = maxMain < Box::inf;
  double used = 0, cross = 0;
  int totalFlex = 0;
  for (auto& item : items) {
    if (item.flex > 0 && canFlex) {
      totalFlex += item.flex;
      continue;
    }
    // The main axis is left open, so a child here takes its full length even if the total then
    // overflows.
    item.size = layout(*item.element, box(0, Box::inf, stretch ? maxCross : 0, maxCross));
    used += mainOf(item.size);
    cross = std::max(cross, crossOf(item.size));
  }
  // Children that overflow leave nothing, and the flexible ones get a share of 0.
  const double free = canFlex ? std::max(0.0, maxMain - used) : 0;
  for (auto& item : items) {
    if (!(item.flex > 0 && canFlex)) continue;
    // With 300 in all and 60 used, flex 1 and 2 get 80 and 160. totalFlex cannot be 0 here, since
    // an item reaching this line has added to it.
    const double share = free * item.flex / totalFlex;
    item.size = layout(*item.element, box(item.tight ? share : 0, share, stretch ? maxCross : 0, maxCross));
    // Adds the size taken, not the share, so what a Flexible leaves over goes to the main axis
    // alignment below.
    used += mainOf(item.size);
    cross = std::max(cross, crossOf(item.size));
  }
  // Fills the axis when asked to and when it is bounded; otherwise wraps the children, but not
  // below the minimum.
  const double mainSize = options.mainAxisSize == MainAxisSize::max && canFlex ? maxMain : std::max(used, vertical ? c.minH : c.minW);
  const double crossSize = stretch ? maxCross : std::max(cross, vertical ? c.minW : c.minH);
  const double remaining = std::max(0.0, mainSize - used);
  const double n = static_cast<double>(items.size());
  double lead = 0, gap = 0;
  // With 60 remaining and three children, spaceBetween puts 30 between them, spaceAround 20
  // between and 10 at the ends, spaceEvenly 15 everywhere. When the children overflow, remaining
  // is 0 and they start at the near edge.
  switch (options.mainAxisAlignment) {
    case MainAxisAlignment::end: lead = remaining; break;
    case MainAxisAlignment::center: lead = remaining / 2; break;
    case MainAxisAlignment::spaceBetween: gap = n > 1 ? remaining / (n - 1) : 0; break;
    case MainAxisAlignment::spaceAround: gap = n > 0 ? remaining / n : 0, lead = gap / 2; break;
    case MainAxisAlignment::spaceEvenly: gap = remaining / (n + 1), lead = gap; break;
    case MainAxisAlignment::start: break;
  }
  double at = lead;
  for (auto& item : items) {
    double crossAt = 0;
    const double slack = crossSize - crossOf(item.size);
    // Other alignments leave the child at the near edge; a stretched child has no slack there.
    if (options.crossAxisAlignment == CrossAxisAlignment::center) crossAt = slack / 2;
    else if (options.crossAxisAlignment == CrossAxisAlignment::end) crossAt = slack;
    place(*item.element, vertical ? Offset{crossAt, at} : Offset{at, crossAt});
    at += mainOf(item.size) + gap;
  }
  return vertical ? Size{crossSize, mainSize} : Size{mainSize, crossSize};
}

// Takes two rounds, because a Positioned child is measured against the final size, and that comes
// from the children that are not Positioned.
Size LayoutPass::stack(Element& e, const Box& c) {
  Alignment alignment = Alignments::topLeft;
  if (auto* s = viewAs<Stack>(e)) alignment = s->alignment;
  const auto kids = slotsOf(e);
  Size size{c.minW, c.minH};
  bool anyPlain = false;
  for (Element* child : kids) {
    Element* r = child ? renderBelow(*child) : nullptr;
    if (!child || (r && viewAs<Positioned>(*r))) continue;
    const Size s = layout(*child, c.loosen());
    size = {std::max(size.width, s.width), std::max(size.height, s.height)};
    anyPlain = true;
  }
  // With nothing but Positioned children there is no size to follow, so the stack fills the space
  // offered.
  if (!anyPlain) size = {c.boundedW() ? c.maxW : 0, c.boundedH() ? c.maxH : 0};
  size = c.constrain(size);
  for (Element* child : kids) {
    if (!child) continue;
    Element* r = renderBelow(*child);
    const Positioned* p = r ? viewAs<Positioned>(*r) : nullptr;
    if (!p) {
      // The same loose box as in the first round, to get the child's size back for placing it.
      const Size s = layout(*child, c.loosen());
      place(*child, aligned(alignment, size, s));
      continue;
    }
    Box b = Box::loose(size.width, size.height);
    // A width set on the child wins over its edges; otherwise left and right together fix it: 300
    // with left 20 and right 30 leaves 250.
    if (p->width) b.minW = b.maxW = *p->width;
    else if (p->left && p->right) b.minW = b.maxW = std::max(0.0, size.width - *p->left - *p->right);
    if (p->height) b.minH = b.maxH = *p->height;
    else if (p->top && p->bottom) b.minH = b.maxH = std::max(0.0, size.height - *p->top - *p->bottom);
    const Size s = layout(*child, b);
    // Left wins over right, and right counts from the far edge: a child 80 wide with right 30 in
    // 300 starts at 190. With neither, the stack's alignment decides.
    const double x = p->left ? *p->left : (p->right ? size.width - *p->right - s.width : aligned(alignment, size, s).dx);
    const double y = p->top ? *p->top : (p->bottom ? size.height - *p->bottom - s.height : aligned(alignment, size, s).dy);
    place(*child, {x, y});
  }
  return size;
}

// Lays the items out in the coordinates of a content widget as long as the whole list, tells the
// controller the metrics, then shifts that widget by the offset. Item rects therefore do not
// depend on the scroll position.
Size LayoutPass::scroll(Element& e, RenderNode* node, const Box& c) {
  auto& element = static_cast<ScrollViewElement&>(e);
  const ScrollView& view = element.scrollView();
  const bool vertical = view.scrollDirection == Axis::vertical;
  const EdgeInsets pad = view.padding;
  const double crossMax = vertical ? c.maxW : c.maxH;
  const double mainMax = vertical ? c.maxH : c.maxW;
  const double fullCross = crossMax < Box::inf ? crossMax : 300;
  const double padCross = vertical ? pad.horizontal() : pad.vertical();
  const double crossInner = std::max(0.0, fullCross - padCross);

  std::vector<std::pair<int, Element*>> items;
  // Positions below come from an item's index, not from the order of the visit, so the items
  // visited need not begin at 0 or cover the whole itemCount.
  element.visitItems([&](int index, Element& item) { items.emplace_back(index, &item); });
  const double padMain = vertical ? pad.vertical() : pad.horizontal();
  const MediaQueryData* media = MediaQuery::maybeOf(e);
  // In an unbounded main axis the view's own layout still needs a viewport length, so the screen's
  // is used, or 800 without a MediaQuery.
  const double engineViewport = std::max(1.0, media ? (vertical ? media->size.height : media->size.width) : 800.0);
  const int count = view.itemCount();
  const ScrollLayout grid = view.layout(mainMax < Box::inf ? mainMax - padMain : engineViewport, crossInner);
  // A list's items take the length they measure; the element places and picks them by the same
  // lengths, so the offset and the rows drawn agree however tall the rows are.
  const bool single = dynamic_cast<const SingleChildScrollView*>(&view) != nullptr;
  const bool measured = element.measuresItems(grid) || single;
  // One child scrolling sideways is as tall as it is, within the height given (a row of chips),
  // where a list's viewport fills it.
  const bool fitsCross = single && !vertical;
  double childCross = 0;
  const double leadMain = vertical ? pad.top : pad.left, leadCross = vertical ? pad.left : pad.top;
  struct Placed {
    Element* item;
    double mainPos, length, crossPos;
  };
  std::vector<Placed> placed;
  const double cellCross = crossInner / grid.perRow;
  for (const auto& [index, item] : items) {
    const int column = index % grid.perRow;
    Box b;
    // Measured items are fixed across and open along the scroll direction; grid cells are fixed
    // both ways.
    if (measured) b = vertical ? Box{crossInner, crossInner, 0, Box::inf} : Box{0, Box::inf, crossInner, crossInner};
    else b = vertical ? Box::tight(cellCross, grid.rowExtent) : Box::tight(grid.rowExtent, cellCross);
    // A page takes the full cross length whatever the grid says.
    if (view.pages()) b = vertical ? Box::tight(crossInner, grid.rowExtent) : Box::tight(grid.rowExtent, crossInner);
    // Lowers the minimum from the full height so that the child can be shorter; it still honours a
    // minimum height asked of the scroll view.
    if (fitsCross) b.minH = std::min(crossInner, std::max(0.0, c.minH - padCross));
    const Size s = layout(*item, b);
    childCross = std::max(childCross, vertical ? s.width : s.height);
    // Reported before startOf is asked, since the starts of later items and the total below rest
    // on these lengths.
    if (measured) element.measuredExtent(index, vertical ? s.height : s.width);
    const double mainPos = leadMain + (measured ? element.startOf(index) : (index / grid.perRow) * grid.rowExtent);
    const double crossPos = leadCross + column * cellCross;
    // Collected rather than placed at once, because a reversed list needs the total length, known
    // only after the loop.
    placed.push_back({item, mainPos, vertical ? s.height : s.width, crossPos});
  }
  // The division rounds up so that a part-filled last row counts: 7 items at 3 per row make 3
  // rows.
  double extent = leadMain + (measured ? element.startOf(count) : ((count + grid.perRow - 1) / grid.perRow) * grid.rowExtent);
  extent += vertical ? pad.bottom : pad.right;
  const double cross = fitsCross ? std::max(c.minH, std::min(childCross + padCross, fullCross)) : fullCross;

  // When it shrink-wraps or has no bound, the viewport is as long as the content, which leaves
  // nothing to scroll.
  const double viewport = mainMax < Box::inf && !view.shrinkWrap ? mainMax : extent;
  // A reversed list has item 0 at its far end (the bottom of a vertical list) and offset 0
  // there; content shorter than the viewport sits against that end.
  const bool reversed = view.reverse && !view.pages();
  const double contentLength = reversed ? std::max(extent, viewport) : extent;
  for (const auto& at : placed) {
    // Mirrors the position: in a viewport of 500 with 300 of content, item 0 of length 50 lands at
    // 450, against the bottom.
    const double mainPos = reversed ? contentLength - at.mainPos - at.length : at.mainPos;
    place(*at.item, vertical ? Offset{at.crossPos, mainPos} : Offset{mainPos, at.crossPos});
  }
  element.controller().updateMetrics(viewport, extent - viewport, view.scrollDirection);
  // Read after updateMetrics, so a change that call makes to the offset shows in this frame.
  const double shownOffset = element.controller().offset();
  if (node) {
    if (auto* box = dynamic_cast<ScrollBox*>(node->widget.data())) {
      // Normally the content moves back by the offset. Reversed, offset 0 shows the far end: with
      // 1200 of content in 500, offset 0 gives -700 and offset 700 gives 0.
      const double lead = reversed ? shownOffset + viewport - contentLength : -shownOffset;
      const QRect content = vertical ? QRect(0, static_cast<int>(lead), static_cast<int>(cross), static_cast<int>(contentLength))
                                     : QRect(static_cast<int>(lead), 0, static_cast<int>(contentLength), static_cast<int>(cross));
      box->content()->setGeometry(content);
      box->showMetrics(shownOffset, extent, viewport, reversed);
    }
  }
  return vertical ? Size{cross, viewport} : Size{viewport, cross};
}

Size LayoutPass::scaffold(Element& e, const Box& c) {
  const auto kids = slotsOf(e);
  const double W = c.boundedW() ? c.maxW : 400, H = c.boundedH() ? c.maxH : 800;
  // The bars are laid out first, and top and bottom close in on what remains for the body: 800
  // with a bar of 56 above and 60 below leaves 684.
  double top = 0, bottom = H;
  if (Element* bar = slot(kids, ScaffoldLayout::appBar)) {
    top = layout(*bar, Box{W, W, 0, H}).height;
    place(*bar, {0, 0});
  }
  if (Element* nav = slot(kids, ScaffoldLayout::bottomNavigationBar)) {
    bottom -= layout(*nav, Box{W, W, 0, H}).height;
    place(*nav, {0, bottom});
  }
  double bodyBottom = bottom;
  if (Element* sheet = slot(kids, ScaffoldLayout::bottomSheet)) {
    // The sheet may take up to half the height; it sits on the navigation bar and the body ends
    // where it begins.
    bodyBottom -= layout(*sheet, Box{W, W, 0, H / 2}).height;
    place(*sheet, {0, bodyBottom});
  }
  if (Element* body = slot(kids, ScaffoldLayout::body)) {
    layout(*body, Box::tight(W, std::max(0.0, bodyBottom - top)));
    place(*body, {0, top});
  }
  if (Element* fab = slot(kids, ScaffoldLayout::floatingActionButton)) {
    const Size s = layout(*fab, Box::loose(W, H));
    double x = W - 16 - s.width;
    switch (viewAs<ScaffoldLayout>(e)->floatingActionButtonLocation) {
      case FloatingActionButtonLocation::endFloat: break;
      case FloatingActionButtonLocation::centerFloat: x = (W - s.width) / 2; break;
      case FloatingActionButtonLocation::startFloat: x = 16; break;
    }
    // Measured from the end of the body, so the button floats above a sheet or navigation bar
    // instead of covering it.
    place(*fab, {x, bodyBottom - 16 - s.height});
  }
  // The scrim covers the whole scaffold, bars included, not just the body.
  if (Element* scrim = slot(kids, ScaffoldLayout::drawerScrim)) {
    layout(*scrim, Box::tight(W, H));
    place(*scrim, {0, 0});
  }
  // A drawer takes the width it asks for (a tablet's wider one), else the platform's default.
  if (Element* drawer = slot(kids, ScaffoldLayout::drawer)) {
    layout(*drawer, Box{0, W, H, H});
    place(*drawer, {0, 0});
  }
  if (Element* drawer = slot(kids, ScaffoldLayout::endDrawer)) {
    const Size s = layout(*drawer, Box{0, W, H, H});
    // Placed by the width it took, so that its far edge meets the scaffold's.
    place(*drawer, {W - s.width, 0});
  }
  return {W, H};
}

Size LayoutPass::appBar(Element& e, const Box& c) {
  const auto& options = *viewAs<AppBarLayout>(e);
  const auto kids = slotsOf(e);
  const double W = c.boundedW() ? c.maxW : 400, bar = options.toolbarHeight.value_or(56);
  // Slots are leading, title, the actions, then the bottom. The count comes from the options, so
  // an action that is not shown does not shift the bottom's index.
  const std::size_t actions = options.actions.size();
  double left = 16, right = W - 4;
  if (Element* leading = slot(kids, 0)) {
    const Size s = layout(*leading, Box::loose(56, bar));
    place(*leading, {(56 - s.width) / 2, (bar - s.height) / 2});
    left = 72;
  }
  // Runs from the last action to the first, each to the left of the one before, so they keep their
  // order and the last ends 4 from the edge.
  for (std::size_t i = actions; i-- > 0;) {
    Element* action = slot(kids, 2 + i);
    if (!action) continue;
    const Size s = layout(*action, Box::loose(W / 2, bar));
    right -= s.width;
    place(*action, {right, (bar - s.height) / 2});
  }
  if (Element* title = slot(kids, 1)) {
    // The title comes after the leading control and the actions because they set its limits.
    const Size s = layout(*title, Box::loose(std::max(0.0, right - left - 8), bar));
    // A centred title moves aside rather than run under the leading control or the actions.
    const double x = options.centerTitle ? clampTo((W - s.width) / 2, left, std::max(left, right - s.width)) : left;
    place(*title, {x, (bar - s.height) / 2});
  }
  double h = bar;
  // The bottom (a tab strip) takes its own height: offered the page's, an aligned strip would
  // stretch over it and push the body out of the window.
  if (Element* bottom = slot(kids, 2 + actions)) {
    h += layout(*bottom, Box{W, W, 0, Box::inf}).height;
    place(*bottom, {0, bar});
  }
  return {W, h};
}

// Slots are label, hint, prefix, suffix, helper and counter. y runs down from the label over the
// input to the line below it, and the icons narrow the input from both sides.
Size LayoutPass::field(Element& e, RenderNode* node, const Box& c) {
  const auto& v = *viewAs<EditableText>(e);
  const auto kids = slotsOf(e);
  const double W = c.boundedW() ? c.maxW : 240;
  double y = 0;
  if (Element* label = slot(kids, 0)) {
    y = layout(*label, Box::loose(W, 40)).height + 2;
    place(*label, {0, 0});
  }
  if (Element* hint = slot(kids, 1)) {
    // Shown by the native field as its placeholder.
    layout(*hint, Box::tight(0, 0));
    place(*hint, {0, 0});
  }
  double left = 0, right = W;
  constexpr double singleLineH = 36;
  Element* prefix = slot(kids, 2);
  Element* suffix = slot(kids, 3);
  const Size prefixSize = prefix ? layout(*prefix, Box::loose(48, singleLineH)) : Size{};
  const Size suffixSize = suffix ? layout(*suffix, Box::loose(48, singleLineH)) : Size{};
  // Inside an outline the icons keep off its edge.
  const double inset = v.outline ? 4 : 0;
  // An outlined field with a prefix 24 wide starts its input at 4 + 24 + 4 = 32.
  if (prefix) left = inset + prefixSize.width + 4;
  if (suffix) right -= inset + suffixSize.width + 4;
  // A field of several lines grows with its text; its icons stay by the first line.
  const double lineH = node && node->area ? std::max(singleLineH, node->area->heightFor(v, std::max(0.0, right - left))) : singleLineH;
  if (prefix) place(*prefix, {inset, y + (singleLineH - prefixSize.height) / 2});
  if (suffix) place(*suffix, {W - inset - suffixSize.width, y + (singleLineH - suffixSize.height) / 2});
  QWidget* input = node ? (node->field ? static_cast<QWidget*>(node->field) : static_cast<QWidget*>(node->area)) : nullptr;
  // The native input is not an element, so its geometry is set here rather than through place.
  // Without a node the space is still reserved.
  if (input)
    input->setGeometry(static_cast<int>(left), static_cast<int>(y), static_cast<int>(std::max(0.0, right - left)), static_cast<int>(lineH));
  y += lineH;
  double below = 0;
  if (Element* helper = slot(kids, 4)) {
    // Helper and counter share a line, three quarters and one quarter of the width, so they cannot
    // overlap.
    below = layout(*helper, Box::loose(W * 0.75, 40)).height;
    place(*helper, {0, y + 2});
  }
  if (Element* counter = slot(kids, 5)) {
    const Size s = layout(*counter, Box::loose(W / 4, 40));
    below = std::max(below, s.height);
    place(*counter, {W - s.width, y + 2});
  }
  return {W, y + (below > 0 ? below + 2 : 0)};
}

// The element itself takes the whole area; the visible card is a rectangle inside it, kept in the
// node's card, and the children are placed in the element's coordinates, not the card's.
Size LayoutPass::card(Element& e, RenderNode* node, const Box& c) {
  const auto kids = slotsOf(e);
  const double W = c.boundedW() ? c.maxW : 400, H = c.boundedH() ? c.maxH : 800;
  QRectF card;
  if (auto* sheet = viewAs<BottomSheetFrame>(e)) {
    // Unless it controls its own scrolling, a sheet gets at most 9/16 of the height: 450 of 800.
    const double maxH = sheet->isScrollControlled ? H : H * 9 / 16;
    const Size s = slot(kids, 0) ? layout(*slot(kids, 0), Box{W, W, 0, maxH}) : Size{W, 0};
    card = QRectF(0, H - s.height, W, s.height);
    if (slot(kids, 0)) place(*slot(kids, 0), {0, H - s.height});
  } else if (auto* dialog = viewAs<Dialog>(e)) {
    const EdgeInsets inset = dialog->insetPadding;
    const double cardW = std::min(560.0, std::max(0.0, W - inset.horizontal()));
    const Size s = slot(kids, 0) ? layout(*slot(kids, 0), Box{0, cardW, 0, std::max(0.0, H - inset.vertical())}) : Size{};
    card = QRectF((W - s.width) / 2, (H - s.height) / 2, s.width, s.height);
    if (slot(kids, 0)) place(*slot(kids, 0), {card.left(), card.top()});
  } else {
    // AlertDialog: title, content, then the actions in a row at the end.
    const auto& alert = *viewAs<AlertDialog>(e);
    // Leaves 40 at each side, but keeps between 280 and 560 where the space allows: 400 gives 320,
    // 300 gives 280, 1000 gives 560 and 200 gives 200.
    const double cardW = std::min(560.0, std::max(std::min(280.0, W), W - 80));
    const double inner = cardW - 48;
    double y = 0;
    Element* title = slot(kids, 0);
    Element* content = slot(kids, 1);
    // Tops are kept relative to the card, because the card is centred and its own top is unknown
    // until the full height is.
    std::vector<std::pair<Element*, double>> rows;
    // The order matters: y is set to 24 and stored as the title's top, then grows by the title's
    // height.
    if (title) rows.emplace_back(title, y = 24), y += layout(*title, Box::loose(inner, H)).height;
    if (content) {
      y += title ? 16 : 24;
      rows.emplace_back(content, y);
      y += layout(*content, Box::loose(inner, H)).height;
    }
    y += 24;
    double actionsH = 0, x = cardW - 8;
    std::vector<std::pair<Element*, Size>> actions;
    for (std::size_t i = 0; i < alert.actions.size(); ++i)
      if (Element* a = slot(kids, 2 + i)) actions.emplace_back(a, layout(*a, Box::loose(inner, 52)));
    for (auto& [a, s] : actions) actionsH = std::max(actionsH, s.height);
    // The actions add the height of the tallest one and 8 below it; with none, the card ends after
    // the 24 under the content.
    const double h = y + (actions.empty() ? 0 : actionsH + 8);
    card = QRectF((W - cardW) / 2, (H - h) / 2, cardW, h);
    for (auto& [row, top] : rows) place(*row, {card.left() + 24, card.top() + top});
    // Placed from the right end backwards, 8 apart, so the last action is the rightmost.
    for (auto it = actions.rbegin(); it != actions.rend(); ++it) {
      x -= it->second.width;
      place(*it->first, {card.left() + x, card.top() + y});
      x -= 8;
    }
  }
  if (node) node->card = card;
  return {W, H};
}

}  // namespace engine
