/*
 * Turns the element tree into Qt widgets and keeps them in step with it, one node per drawn
 * element, found by element id. Each sync first drops what was unmounted, then walks the tree to
 * create missing nodes and configure the fresh or changed ones, then runs layout and finally
 * applies geometry and visibility. Configuring a canvas node mostly means choosing a painter
 * closure, which runs later, when Qt paints. Input travels the other way: widget signals and tap
 * handlers look up the element's current view and call its callbacks.
 */
#include "engine/qt/renderer.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QRadioButton>
#include <QSlider>
#include <QTextDocument>
#include <cstdio>

#include "engine/codec/standard_message_codec.h"
#include "engine/core/event_loop.h"
#include "engine/nav/modal_routes.h"
#include "engine/nav/scaffold_messenger.h"
#include "engine/qt/canvas.h"
#include "engine/qt/chart_view_host.h"
#include "engine/qt/layout_pass.h"
#include "engine/qt/multiline_field.h"
#include "engine/qt/native_widgets.h"
#include "engine/qt/paint_effects.h"
#include "engine/qt/paint_image.h"
#include "engine/qt/pdf_view_host.h"
#include "engine/nav/route_scope.h"
#include "engine/qt/qt_style.h"
#include "engine/qt/text_layout.h"
#include "engine/qt/web_view_host.h"
#include "engine/widgets/widgets.h"

namespace engine {

namespace {

const Interactive* interactiveOf(const Element& e) { return dynamic_cast<const Interactive*>(&e.view()); }

// Gives null when the view is of another kind, so callers use it both as a test and as a lookup.
// The cast also matches classes derived from V, which makes the order of tests in an if-chain
// matter.
template <class V>
const V* viewAs(const Element& e) {
  return dynamic_cast<const V*>(&e.view());
}

// Radio buttons are templates; the kinds the app uses are probed here.
template <class F>
bool withRadio(const View& view, F&& f) {
  // The comma drops whatever `f` returns and yields true, so the result only says whether the view
  // was one of these instantiations. `f` has to be a generic lambda because each branch passes a
  // different type. A radio of another value type matches none of them and would be drawn as a
  // plain canvas.
  if (auto* r = dynamic_cast<const Radio<int>*>(&view)) return f(*r), true;
  if (auto* r = dynamic_cast<const Radio<std::string>*>(&view)) return f(*r), true;
  if (auto* r = dynamic_cast<const Radio<bool>*>(&view)) return f(*r), true;
  return false;
}

// Works like withRadio: true means the view was a dropdown of a listed type, not that `f`
// succeeded or that something was chosen.
template <class F>
bool withDropdown(const View& view, F&& f) {
  if (auto* d = dynamic_cast<const DropdownButton<std::string>*>(&view)) return f(*d), true;
  if (auto* d = dynamic_cast<const DropdownButton<int>*>(&view)) return f(*d), true;
  return false;
}

// Radio buttons answer to a click anywhere in their square, as their tap target is on a phone.
template <class Button>
class WholeAreaButton final : public Button {
 public:
  using Button::Button;

 protected:
  bool hitButton(const QPoint& at) const override { return this->rect().contains(at); }
};

// Without a decoration the result is an empty painter. The decoration is moved into the closure,
// so painting does not depend on the view it came from, which a later rebuild may replace.
Canvas::Painter boxPainter(std::optional<BoxDecoration> decoration) {
  if (!decoration) return {};
  return [d = std::move(*decoration)](QPainter& p, const QRectF& r) { paintDecoration(p, r, d); };
}

// Draws `text` wrapped in the box, ending in an ellipsis where maxLines cut it. The font is chosen
// for the box (auto-sized text shrinks to fit it).
Canvas::Painter textPainter(QString text, std::function<QFont(const QRectF&)> fontIn, QColor color, Qt::Alignment align,
                            std::optional<int> maxLines, bool ellipsis) {
  // Everything is captured by value, since the closure runs at paint time, long after the caller's
  // locals are gone. The font is picked here and not earlier because only now is the box size
  // known.
  return [=](QPainter& p, const QRectF& r) {
    const QFont font = fontIn(r);
    p.setFont(font);
    p.setPen(color);
    const QFontMetricsF fm(font);
    // A box with room for less than one and a half lines is treated as a single line when an
    // ellipsis is wanted. With a line spacing of 20, a box 25 high is under 30, so the text is
    // elided on one line; a box 40 high goes on to the wrapped path.
    if (maxLines == 1 || (ellipsis && r.height() < fm.lineSpacing() * 1.5)) {
      const QString shown = ellipsis ? fm.elidedText(text, Qt::ElideRight, r.width()) : text;
      p.drawText(r, align | Qt::AlignTop | Qt::TextSingleLine, shown);
      return;
    }
    paintWrappedText(p, r, text, font, align, maxLines, ellipsis);
  };
}

// Yields only the horizontal part; textPainter adds the vertical one for single lines. A missing
// value counts as `start`, which lands on the left through the default branch.
Qt::Alignment alignmentOf(std::optional<TextAlign> align) {
  switch (align.value_or(TextAlign::start)) {
    case TextAlign::center: return Qt::AlignHCenter;
    case TextAlign::right:
    case TextAlign::end: return Qt::AlignRight;
    case TextAlign::justify: return Qt::AlignJustify;
    default: return Qt::AlignLeft;
  }
}

// Where a menu opened from `anchor` goes: below it, or above when it would leave the window,
// and kept inside the window's sides.
QPoint menuPlace(const QWidget& anchor, QSize menu) {
  // All of this is in global screen coordinates, which is what QMenu::exec expects.
  const QWidget& window = *anchor.window();
  const QRect area(window.mapToGlobal(QPoint(0, 0)), window.size());
  const QPoint below = anchor.mapToGlobal(QPoint(0, anchor.height()));
  int y = below.y();
  // Example: in a window from 0 to 799, an anchor at y 700 that is 40 high puts the menu at 740. A
  // menu 200 high would end at 940, so it goes above instead, at 700 - 200 = 500.
  if (y + menu.height() > area.bottom()) y = anchor.mapToGlobal(QPoint(0, 0)).y() - menu.height();
  // The max is applied last on both axes, so a menu larger than the window is pinned to the top or
  // left edge and overflows at the far side.
  y = std::max(area.top(), std::min(y, area.bottom() - menu.height()));
  const int x = std::max(area.left(), std::min(below.x(), area.right() - menu.width()));
  return {x, y};
}

// A field's outline and fill, across the field's width at the height of wherever the layout put
// the native input: its icons sit inside the outline with it.
Canvas::Painter outlinePainter(BorderSide side, BorderRadius radius, std::optional<Color> fill, QWidget* field) {
  // The input's geometry is read at paint time because layout runs after configure. It is relative
  // to the canvas, the same coordinates `r` uses. The QPointer turns null if the input is deleted
  // before the closure, and then nothing is painted.
  return [side, radius, fill, field = QPointer<QWidget>(field)](QPainter& p, const QRectF& r) {
    if (!field) return;
    const QRect input = field->geometry();
    paintDecoration(p, QRectF(r.left(), input.top(), r.width(), input.height()),
                    BoxDecoration{.color = fill, .borderRadius = radius, .border = Border::all(side)});
  };
}

Canvas::Painter fillPainter(QColor color, double radius = 0) {
  return [=](QPainter& p, const QRectF& r) {
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    p.drawRoundedRect(r, radius, radius);
  };
}

}  // namespace

// Elements that fail this test get no node and no widget of their own; visit passes their children
// on to the nearest drawn ancestor.
bool isRenderElement(const Element& element) {
  return dynamic_cast<const PrimitiveElement*>(&element) || dynamic_cast<const ScrollViewElement*>(&element);
}

Renderer::Renderer(QWidget& surface, PlatformViewRegistry& platformViews) : surface_(surface), platformViews_(platformViews) {}

Renderer::~Renderer() {
  // Native views leave their holders first, so each is destroyed once, by its own owner.
  for (auto& [id, node] : nodes_)
    if (node->platformView) destroy(id, Teardown::later);
  // Deleting a widget also deletes its Qt children, which may belong to nodes later in this loop.
  // Their QPointers have become null by then, so those deletes do nothing and the order of the map
  // does not matter.
  for (auto& [id, node] : nodes_) delete node->widget.data();
}

RenderNode* Renderer::node(std::uint64_t id) {
  auto it = nodes_.find(id);
  return it == nodes_.end() ? nullptr : it->second.get();
}

QWidget* Renderer::widgetFor(const Element& element) {
  auto* n = node(element);
  return n ? n->widget.data() : nullptr;
}

RenderNode* Renderer::nodeOf(const QWidget* widget) {
  // Climbs from the widget towards the surface and compares every node at each step, so the cost
  // is depth times node count. The surface itself belongs to no node and ends the search.
  for (; widget && widget != &surface_; widget = widget->parentWidget())
    for (auto& [id, n] : nodes_)
      if (n->widget == widget) return n.get();
  return nullptr;
}

// Does nothing for an unknown id or a node without a native view. It releases only the native
// view: the node and its holder widget stay, and the caller removes them.
void Renderer::destroy(std::uint64_t id, Teardown when) {
  auto* n = node(id);
  if (!n || !n->platformView) return;
  // Unparenting also takes the native widget out of its holder, so deleting the holder afterwards
  // cannot delete a widget that the NativeView still manages.
  if (QWidget* native = n->platformView->widget()) native->setParent(nullptr);  // off the screen now
  // The task posted below has an empty body; its captured reference is what matters. The view is
  // destroyed when the loop has run that task and let it go. With no loop, or with `now`, this
  // local is the last owner and the view goes as the function returns.
  std::shared_ptr<NativeView> view(std::move(n->platformView));
  // A platform view outlives the frame that removed it: messages the app sent it before (a
  // closing screen's last question to its video, say) are already on the loop, and it answers
  // them before it goes.
  if (EventLoop* loop = EventLoop::currentOrNull(); loop && when == Teardown::later) loop->post([view] {});
}

namespace {

// The first widget drawn for `element` or, for a view the backend does not draw, below it.
QWidget* firstWidget(Renderer& renderer, const Element& element) {
  // Searches depth first and stops at the nearest widget on each branch. Once something is found
  // the remaining siblings are still visited but skipped by the `found` test.
  if (QWidget* widget = renderer.widgetFor(element)) return widget;
  QWidget* found = nullptr;
  element.visitShownChildren([&](Element& child) {
    if (!found) found = firstWidget(renderer, child);
  });
  return found;
}

}  // namespace

// The order matters: removals come first, then the tree walk, which creates and configures, then
// layout, which needs the widgets to exist, and last geometry and showing. A null root skips the
// walk and the layout, so every node still in the map stays unseen and its widget is hidden.
void Renderer::sync(Element* root, const FrameChanges& changes, QSize window) {
  // Scrolling an element into view asks where the last layout put it.
  if (root && !root->owner().service<ScrollGeometry>().locate) {
    // Installed once per owner, while `locate` is still empty. The guarded surface pointer is
    // tested before the renderer is used, so a call after the surface is gone returns nothing.
    root->owner().service<ScrollGeometry>().locate = [this, surface = QPointer<QWidget>(&surface_)](
                                                          const ScrollViewElement& scrollable, const Element& target)
        -> std::optional<ScrollGeometry::Span> {
      auto* box = surface ? dynamic_cast<ScrollBox*>(widgetFor(scrollable)) : nullptr;
      QWidget* shown = box ? firstWidget(*this, target) : nullptr;
      if (!shown || !box->content()->isAncestorOf(shown)) return std::nullopt;
      const QPoint at = shown->mapTo(box->content(), QPoint(0, 0));
      const bool vertical = scrollable.scrollView().scrollDirection == Axis::vertical;
      // Example for a vertical list whose content is 2000 high, with a target at 300 that is 100
      // high: the span is {300, 100}. In a reversed list the start becomes 2000 - 300 - 100 =
      // 1600, with the same length. A reversed view for which pages() holds keeps the plain
      // offset.
      const double start = vertical ? at.y() : at.x(), length = vertical ? shown->height() : shown->width();
      // A reversed list's offsets run from the content's far end.
      if (scrollable.scrollView().reverse && !scrollable.scrollView().pages())
        return ScrollGeometry::Span{(vertical ? box->content()->height() : box->content()->width()) - start - length, length};
      return ScrollGeometry::Span{start, length};
    };
  }
  // All native views are taken out before any widget is deleted. One unmounted node's holder can
  // sit inside another's widget, so with a single loop deleting the outer widget could take the
  // inner native widget with it.
  for (auto id : changes.unmounted) destroy(id, Teardown::later);
  for (auto id : changes.unmounted) {
    auto it = nodes_.find(id);
    if (it == nodes_.end()) continue;
    delete it->second->widget.data();
    nodes_.erase(it);
  }
  // Mounted and updated ids are merged because visit treats them alike: both mean that the node
  // must be configured again.
  std::unordered_set<std::uint64_t> changed(changes.mounted.begin(), changes.mounted.end());
  changed.insert(changes.updated.begin(), changes.updated.end());
  // The seen flags are rebuilt on every sync. A node that stays in the map but is not reached by
  // the walk, because its element is not among the shown children, is hidden and not destroyed, so
  // its widget keeps its state until it is shown again.
  for (auto& [id, n] : nodes_) n->seen = false;
  if (root) visit(*root, nullptr, changed);
  for (auto& [id, n] : nodes_)
    if (!n->seen && n->widget && n->widget->isVisible()) n->widget->hide();
  if (root) LayoutPass(*this).run(*root, window);
  for (auto& [id, n] : nodes_) {
    if (!n->seen || !n->widget) continue;
    const QRect shown = shownRect(*n);
    // Widgets are moved only when their rectangle really changed, and shown only after they have
    // been placed, so a new widget does not appear first at its default position.
    if (n->widget->geometry() != shown) n->widget->setGeometry(shown);
    applyLayer(*this, *n);
    if (n->widget->isHidden()) n->widget->show();
  }
}

// `parent` is the nearest drawn ancestor's node, or null at the top, where widgets go straight
// onto the surface. An element that is not drawn leaves `here` equal to `parent`, and the later
// steps use that comparison to tell whether this element has a node.
void Renderer::visit(Element& element, RenderNode* parent, const std::unordered_set<std::uint64_t>& changed) {
  RenderNode* here = parent;
  if (isRenderElement(element)) {
    RenderNode* n = node(element);
    const bool fresh = !n;
    if (fresh) n = &create(element, parent);
    // Refreshed on every walk, since the signal handlers made in create reach the view through
    // this pointer.
    n->element = &element;
    n->seen = true;
    // A platform node is configured again on every sync until its view has been created. For a
    // PlatformView this lets a factory registered after the first frame still be picked up.
    if (fresh || changed.contains(element.id()) || (n->kind == NodeKind::platform && !n->platformCreated)) configure(*n);
    here = n;
  }
  element.visitShownChildren([&](Element& child) { visit(child, here, changed); });
  // A network picture that is not there yet shows its placeholder or error view instead.
  if (here != parent)
    if (Element* standIn = networkStandIn(element, here->widget.data())) visit(*standIn, here, changed);
  // Stacked layers keep their order on screen as in the tree.
  if (here != parent && (viewAs<Stack>(element) || viewAs<RouteStack>(element) || viewAs<ScaffoldLayout>(element) ||
                         viewAs<MessengerLayout>(element) || viewAs<RouteFrame>(element))) {
    // Raising the children in tree order leaves the last one on top. For a child without a widget
    // of its own the search goes down to the first widgets below it; it stops there because a
    // widget's descendants move with it.
    element.visitShownChildren([&](Element& child) {
      std::function<void(Element&)> raise = [&](Element& e) {
        if (auto* n = node(e); n && n->widget) return n->widget->raise();
        e.visitShownChildren(raise);
      };
      raise(child);
    });
  }
}

// Makes the widget and connects its signals, but leaves the contents to configure, which visit
// calls right afterwards for a fresh node. The kind chosen here decides which branch configure
// takes and which static casts it may use.
RenderNode& Renderer::create(Element& element, RenderNode* parent) {
  auto n = std::make_unique<RenderNode>();
  n->id = element.id();
  n->element = &element;
  QWidget* host = parent ? parent->content.data() : &surface_;
  const View& view = element.view();
  // The multiline test must come before the plain EditableText one, which would match as well. A
  // field node ends up with exactly one of `area` and `field` set, and configure tells them apart
  // by that.
  if (auto* editable = viewAs<EditableText>(element); editable && isMultiline(*editable)) {
    n->kind = NodeKind::field;
    auto* canvas = new Canvas(host);
    n->area = new MultilineField(canvas);
    n->widget = canvas;
    n->area->setOnUserInput([self = n.get()](std::string text) {
      if (auto* v = viewAs<EditableText>(*self->element); v && v->onUserInput) v->onUserInput(std::move(text));
    });
  } else if (viewAs<EditableText>(element)) {
    n->kind = NodeKind::field;
    auto* canvas = new Canvas(host);
    n->field = new QLineEdit(canvas);
    n->widget = canvas;
    // Handlers capture the node and not the view: the node is on the heap and keeps its address
    // when the map grows, while the view can be replaced on a rebuild. Looking the view up at
    // signal time finds the current callback.
    RenderNode* self = n.get();
    // textEdited is emitted for the user's edits only, not for setText, so text written by
    // configure is not reported back as input.
    QObject::connect(n->field, &QLineEdit::textEdited, canvas, [self](const QString& text) {
      if (auto* v = viewAs<EditableText>(*self->element); v && v->onUserInput) v->onUserInput(text.toStdString());
    });
    QObject::connect(n->field, &QLineEdit::returnPressed, canvas, [self] {
      if (auto* v = viewAs<EditableText>(*self->element); v && v->onSubmit) v->onSubmit();
    });
  } else if (viewAs<Checkbox>(element) || viewAs<Switch>(element)) {
    n->kind = NodeKind::toggle;
    auto* box = new ToggleBox(host);
    RenderNode* self = n.get();
    QObject::connect(box, &QCheckBox::clicked, box, [self] {
      if (auto* i = interactiveOf(*self->element)) i->tap();
    });
    n->widget = box;
  } else if (withRadio(view, [](const auto&) {})) {
    n->kind = NodeKind::radio;
    auto* radio = new WholeAreaButton<QRadioButton>(host);
    // Qt would otherwise uncheck sibling radio buttons under the same parent by itself. Here the
    // checked state comes from each view's selected().
    radio->setAutoExclusive(false);
    RenderNode* self = n.get();
    QObject::connect(radio, &QRadioButton::clicked, radio, [self] {
      if (auto* i = interactiveOf(*self->element)) i->tap();
    });
    n->widget = radio;
  } else if (viewAs<Slider>(element)) {
    n->kind = NodeKind::slider;
    auto* slider = new QSlider(Qt::Horizontal, host);
    slider->setRange(0, 1000);
    RenderNode* self = n.get();
    // The native slider works in 1000 whole steps that are mapped onto the view's range. With min
    // 10 and max 50, position 250 gives 10 + 40 * 250 / 1000 = 20.
    QObject::connect(slider, &QSlider::sliderMoved, slider, [self](int position) {
      if (auto* s = viewAs<Slider>(*self->element)) s->slideTo(s->min + (s->max - s->min) * position / 1000.0);
    });
    n->widget = slider;
  } else if (auto* scroll = dynamic_cast<ScrollViewElement*>(&element)) {
    n->kind = NodeKind::scroll;
    auto* box = new ScrollBox(host);
    box->setOnScroll([scroll](double offset) { scroll->controller().jumpTo(offset); });
    n->widget = box;
    n->content = box->content();
  } else if (viewAs<PlatformView>(element) || viewAs<WebView>(element) || viewAs<PdfView>(element) || viewAs<Chart>(element)) {
    n->kind = NodeKind::platform;
    // Only an empty holder; the native view is created in configure and placed inside it.
    n->widget = new QWidget(host);
  } else if (viewAs<RichText>(element) || viewAs<Html>(element)) {
    n->widget = new DocumentCanvas(host);
  } else {
    n->widget = new Canvas(host);
  }
  // Children go into the node's own widget except for scrollables, whose children go into the
  // box's content so that they move with it.
  if (!n->content) n->content = n->widget;
  ++created_;
  auto& slot = nodes_[n->id];
  slot = std::move(n);
  return *slot;
}

void Renderer::createPlatformView(RenderNode& n) {
  auto* v = viewAs<PlatformView>(*n.element);
  if (!v || n.platformCreated || !hasViewFactory(platformViews_, v->viewType)) return;
  // Set before the attempt, so a factory that throws is not tried again on the next frame. The
  // missing-factory case returns earlier and leaves the flag unset, which keeps the retry going.
  // An id is used up even when creation fails.
  n.platformCreated = true;
  const std::int64_t id = nextPlatformViewId_++;
  try {
    // Null parameters are passed as an empty buffer, not as an encoded null value.
    const std::vector<std::uint8_t> params =
        v->creationParams.isNull() ? std::vector<std::uint8_t>() : StandardMessageCodec::instance().encodeMessage(v->creationParams);
    n.platformView = createNativeView(platformViews_, v->viewType, id, params);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "platform view %s: %s\n", v->viewType.c_str(), e.what());
    return;
  }
  if (QWidget* native = n.platformView->widget()) {
    native->setParent(n.widget);
    native->show();
  }
  // Called last, when the native widget is already in its holder, so the app's callback finds the
  // view in place. It is not called when creation failed.
  if (v->onPlatformViewCreated) v->onPlatformViewCreated(static_cast<int>(id));
}

// Brings an existing widget in line with the current view, and may run many times on the same
// node. Each property therefore has to be set in both directions: a value the view no longer gives
// must be reset, not left over from the previous frame.
void Renderer::configure(RenderNode& n) {
  Element& e = *n.element;
  const View& view = e.view();
  auto* canvas = dynamic_cast<Canvas*>(n.widget.data());
  auto tapHandler = [&e]() -> Canvas::Gesture {
    return [&e] {
      auto* i = interactiveOf(e);
      return i && i->tap();
    };
  };
  // Text fields are left out because their native input handles the pointer itself.
  if (canvas && interactiveOf(e) && !viewAs<EditableText>(e)) {
    canvas->setTapHandler(tapHandler());
    canvas->setDoubleTapHandler([&e] {
      auto* i = interactiveOf(e);
      return i && i->doubleTap();
    });
  }
  // Set on every pass with the computed value, so turning an IgnorePointer off makes the widget
  // take the mouse again.
  n.widget->setAttribute(Qt::WA_TransparentForMouseEvents, viewAs<IgnorePointer>(e) && viewAs<IgnorePointer>(e)->enabled);

  switch (n.kind) {
    case NodeKind::field: {
      auto* v = viewAs<EditableText>(e);
      const QFont font = fontFor(effectiveTextStyle(e, v->style), textScaleAt(e));
      const Text* hint = v->hint.as<Text>();
      QWidget* input = n.field ? static_cast<QWidget*>(n.field) : n.area;
      if (n.area) {
        n.area->showField(*v, font);
        n.area->setPlaceholderText(hint ? toQString(hint->data) : QString());
      } else {
        const QString text = toQString(v->text);
        // setText moves the cursor to the end and clears the selection and undo history. Typed
        // text comes back through a rebuild unchanged, and this comparison keeps it from
        // disturbing the cursor at each key.
        if (n.field->text() != text) n.field->setText(text);
        n.field->setEchoMode(v->obscureText ? QLineEdit::Password : QLineEdit::Normal);
        n.field->setReadOnly(v->readOnly);
        n.field->setEnabled(v->enabled);
        n.field->setFont(font);
        n.field->setPlaceholderText(hint ? toQString(hint->data) : QString());
        n.field->setFrame(!v->outline);
        n.field->setTextMargins(v->outline ? QMargins(10, 0, 10, 0) : QMargins());
      }
      QPalette palette = input->palette();
      if (hint && hint->style && hint->style->color) palette.setColor(QPalette::PlaceholderText, toQColor(*hint->style->color));
      // The decoration's outline (and fill) replaces the native frame: the canvas draws it under
      // the input, which lets it show through. A filled field without an outline fills the input.
      const QColor base = v->outline ? QColor(Qt::transparent)
                                     : (v->fillColor ? toQColor(*v->fillColor) : QApplication::palette().color(QPalette::Base));
      palette.setColor(QPalette::Base, base);
      applyFieldLook(*input, palette, *v, effectiveTextStyle(e, v->style));
      input->setPalette(palette);
      if (canvas) {
        canvas->setPainter(v->outline ? outlinePainter(*v->outline, v->outlineRadius.value_or(BorderRadius{}), v->fillColor, input)
                                      : Canvas::Painter());
      }
      // Focus is only ever given here. A view without hasFocus does not take it away from the
      // input.
      if (v->hasFocus && !input->hasFocus()) input->setFocus();
      return;
    }
    case NodeKind::toggle: {
      auto* box = static_cast<ToggleBox*>(n.widget.data());
      // The two kinds share the ToggleOptions base, and create makes a toggle node only for one of
      // them, so the second cast is reached for a Switch.
      const auto* t = viewAs<Checkbox>(e) ? static_cast<const ToggleOptions*>(viewAs<Checkbox>(e))
                                          : static_cast<const ToggleOptions*>(viewAs<Switch>(e));
      box->setChecked(t->value);
      box->setEnabled(static_cast<bool>(t->onChanged));
      box->setActiveColor(t->activeColor ? std::optional<QColor>(toQColor(*t->activeColor)) : std::nullopt);
      return;
    }
    case NodeKind::radio:
      withRadio(view, [&](const auto& r) {
        auto* radio = static_cast<QRadioButton*>(n.widget.data());
        radio->setChecked(r.selected());
        radio->setEnabled(static_cast<bool>(r.onChanged));
      });
      return;
    case NodeKind::slider: {
      auto* s = viewAs<Slider>(e);
      auto* slider = static_cast<QSlider*>(n.widget.data());
      const double span = s->max - s->min;
      // While the user holds the handle its position is left alone, or a rebuild during the drag
      // would pull it. Otherwise the value is mapped to steps: with min 0, max 5 and value 2 the
      // position is 400. An empty range gives 0 and avoids dividing by zero.
      if (!slider->isSliderDown()) slider->setValue(span > 0 ? static_cast<int>((s->value - s->min) / span * 1000) : 0);
      slider->setEnabled(static_cast<bool>(s->onChanged));
      return;
    }
    case NodeKind::scroll:
      static_cast<ScrollBox*>(n.widget.data())
          ->setVertical(static_cast<ScrollViewElement&>(e).scrollView().scrollDirection == Axis::vertical);
      return;
    case NodeKind::platform:
      if (auto* web = viewAs<WebView>(e)) return syncWebView(n, *web);
      if (auto* pdf = viewAs<PdfView>(e)) return syncPdfView(n, *pdf);
      if (auto* chart = viewAs<Chart>(e)) return syncChart(n, *chart);
      createPlatformView(n);
      return;
    case NodeKind::canvas:
      break;
  }
  if (!canvas) return;

  if (auto* document = dynamic_cast<DocumentCanvas*>(canvas)) {
    // When there is no document to show, the canvas keeps the one it had.
    if (auto shown = richDocumentFor(e)) document->show(std::move(*shown));
    return;
  }
  // Stays empty when no branch below has something to draw, for example a Container with neither
  // decoration nor colour. Setting the empty painter at the end clears what an earlier
  // configuration drew.
  Canvas::Painter painter;
  bool underline = true;
  if (auto* v = viewAs<Text>(e)) {
    const TextStyle style = effectiveTextStyle(e, v->style);
    // A factor on the text itself replaces the window's scale; the two are not multiplied.
    const double scale = v->textScaleFactor.value_or(textScaleAt(e));
    const QString text = toQString(v->data);
    std::function<QFont(const QRectF&)> fontIn = [font = fontFor(style, scale)](const QRectF&) { return font; };
    if (v->minFontSize)
      fontIn = [text, style, scale, maxLines = v->maxLines, min = *v->minFontSize](const QRectF& r) {
        // The fit depends on the box, so it is worked out again at each paint and follows a resize
        // without another configure.
        return fittedFont(text, style, scale, r.width(), r.height(), maxLines, min);
      };
    painter = textPainter(text, std::move(fontIn), toQColor(style.color.value_or(Colors::black)), alignmentOf(v->textAlign),
                          v->maxLines, v->overflow == TextOverflow::ellipsis);
  } else if (auto* v = viewAs<Icon>(e)) {
    const TextStyle style = effectiveTextStyle(e, std::nullopt);
    QFont font(iconFontFamily());
    font.setPixelSize(static_cast<int>(v->size.value_or(24)));
    // The icon font maps names to glyphs (ligatures); the code point is the fallback.
    const QString glyph = v->icon.name.empty() ? QString(QChar(static_cast<char16_t>(v->icon.codePoint))) : toQString(v->icon.name);
    // The first colour found wins: the icon's own, then that of an icon button above, then the
    // surrounding text style's, then black54.
    const QColor color = toQColor(v->color.value_or(iconButtonColorAbove(e).value_or(style.color.value_or(Colors::black54))));
    painter = [font, glyph, color](QPainter& p, const QRectF& r) {
      p.setFont(font);
      p.setPen(color);
      p.drawText(r, Qt::AlignCenter, glyph);
    };
  } else if (auto* v = viewAs<Image>(e)) {
    const PictureLook look{v->fit, v->alignment, v->color};
    if (v->source == ImageSource::network) {
      // The picture is read when painting: it arrives after this node was configured.
      NetworkPicture& picture = NetworkPicture::of(*canvas);
      const QSize bounds(v->cacheWidth.value_or(-1), v->cacheHeight.value_or(-1));
      // This callback can run long after configure, so it tests the guarded widget before touching
      // the renderer and looks the node up again by id. takeArrival() stands last in the condition
      // so that it is called only when there is an onLoaded to run.
      picture.show(v->location, v->headers, bounds, [this, id = n.id, widget = QPointer<Canvas>(canvas), shownPicture = &picture] {
        if (!widget) return;
        widget->update();
        // A frame places or removes the stand-in view.
        RenderNode* shown = node(id);
        if (shown && shown->element) shown->element->markNeedsBuild();
        if (auto* image = shown && shown->element ? dynamic_cast<const Image*>(&shown->element->view()) : nullptr;
            image && image->onLoaded && shownPicture->takeArrival())
          image->onLoaded();
      });
      // A picture known from before has arrived already: it is announced after this pass.
      if (v->onLoaded && picture.takeArrival()) EventLoop::current().post([loaded = v->onLoaded] { loaded(); });
      painter = [picture = QPointer<NetworkPicture>(&picture), look](QPainter& p, const QRectF& r) {
        if (picture && !picture->picture().isNull()) paintPicture(p, r, picture->picture(), look);
      };
    } else {
      painter = localImagePainter(*v);
    }
  } else if (auto* v = viewAs<Container>(e)) {
    auto decoration = v->decoration;
    if (!decoration && v->color) decoration = BoxDecoration{.color = *v->color};
    if (decoration) {
      const EdgeInsets m = v->margin;
      // The node's area includes the margin, so the decoration is drawn inside it: an area of 100
      // by 60 with a margin of 8 on each side is painted as 84 by 44.
      painter = [d = *decoration, m](QPainter& p, const QRectF& r) {
        paintDecoration(p, r.adjusted(m.left, m.top, -m.right, -m.bottom), d);
      };
    }
  } else if (auto* v = viewAs<Card>(e)) {
    const EdgeInsets m = v->margin;
    BoxDecoration d{.color = v->color.value_or(Colors::white),
                    .borderRadius = v->borderRadius.value_or(BorderRadius::circular(4)),
                    .boxShadow = {BoxShadow{.color = 0x33000000, .offset = {0, 1}, .blurRadius = 2 * v->elevation}}};
    painter = [d, m](QPainter& p, const QRectF& r) { paintDecoration(p, r.adjusted(m.left, m.top, -m.right, -m.bottom), d); };
  } else if (auto* v = viewAs<ElevatedButton>(e)) {
    const ButtonStyle s = v->style.value_or(ButtonStyle{});
    // A background given by the style is used for a disabled button too; the enabled test only
    // chooses between the defaults.
    Color bg = s.backgroundColor.value_or(v->enabled() ? Color(0xFF2196F3) : Color(0x1F000000));
    painter = boxPainter(BoxDecoration{.color = bg, .borderRadius = s.borderRadius.value_or(BorderRadius::circular(4)),
                                       .boxShadow = {BoxShadow{.offset = {0, 1}, .blurRadius = s.elevation.value_or(2)}}});
  } else if (auto* v = viewAs<OutlinedButton>(e)) {
    const ButtonStyle s = v->style.value_or(ButtonStyle{});
    painter = boxPainter(BoxDecoration{.color = s.backgroundColor, .borderRadius = s.borderRadius.value_or(BorderRadius::circular(4)),
                                       .border = Border::all(s.side.value_or(BorderSide{.color = 0x1F000000}))});
  } else if (auto* v = viewAs<TextButton>(e); v && v->style && v->style->backgroundColor) {
    painter = boxPainter(BoxDecoration{.color = v->style->backgroundColor, .borderRadius = v->style->borderRadius});
  } else if (auto* v = viewAs<FloatingActionButton>(e)) {
    painter = boxPainter(BoxDecoration{.color = v->backgroundColor.value_or(0xFF2196F3),
                                       .boxShadow = {BoxShadow{.offset = {0, 3}, .blurRadius = 6}},
                                       .shape = BoxShape::circle});
  } else if (auto* v = viewAs<AppBarLayout>(e)) {
    painter = boxPainter(BoxDecoration{.color = v->backgroundColor.value_or(0xFF2196F3),
                                       .boxShadow = {BoxShadow{.offset = {0, 1}, .blurRadius = v->elevation}}});
  } else if (auto* v = viewAs<ScaffoldLayout>(e)) {
    painter = fillPainter(toQColor(v->backgroundColor.value_or(Colors::white)));
  } else if (auto* v = viewAs<Drawer>(e)) {
    painter = fillPainter(toQColor(v->backgroundColor.value_or(Colors::white)));
  } else if (auto* v = viewAs<ModalBarrier>(e)) {
    painter = fillPainter(toQColor(v->color));
    canvas->setTapHandler([&e] {
      auto* b = viewAs<ModalBarrier>(e);
      return b && b->tapBarrier();
    });
  } else if (viewAs<Dialog>(e) || viewAs<AlertDialog>(e) || viewAs<BottomSheetFrame>(e)) {
    // The layout pass puts the card inside the node's area; it paints there in the card's colour
    // (its shadow falls outside the card, where the pointer reaches the barrier: the layer draws it).
    RenderNode* self = &n;
    const auto [color, radius] = cardLookOf(view);
    // The card is read through the node at paint time because layout, which runs after configure,
    // sets it. Colour and radius are copied, as they only change with the view.
    painter = [self, color, radius](QPainter& p, const QRectF&) {
      paintDecoration(p, self->card, BoxDecoration{.color = color, .borderRadius = radius});
    };
  } else if (auto* v = viewAs<SnackBar>(e)) {
    painter = fillPainter(toQColor(v->backgroundColor.value_or(SnackBar::defaultBackground)), v->floating ? 4 : 0);
  } else if (auto* v = viewAs<Divider>(e)) {
    const double thickness = v->thickness, indent = v->indent, endIndent = v->endIndent;
    const QColor color = toQColor(v->color.value_or(0x1F000000));
    painter = [=](QPainter& p, const QRectF& r) {
      // The line is centred vertically in its area. In a width of 300 with an indent of 20 and an
      // end indent of 10 it starts at 20 and is 270 long.
      p.fillRect(QRectF(r.left() + indent, r.center().y() - thickness / 2, r.width() - indent - endIndent, thickness), color);
    };
  } else if (auto* v = viewAs<LinearProgressIndicator>(e)) {
    const auto value = v->value;
    const QColor fg = toQColor(v->color.value_or(0xFF2196F3)), bg = toQColor(v->backgroundColor.value_or(0x332196F3));
    painter = [=](QPainter& p, const QRectF& r) {
      p.fillRect(r, bg);
      p.fillRect(QRectF(r.left(), r.top(), r.width() * value.value_or(0.3), r.height()), fg);
    };
  } else if (auto* v = viewAs<CircularProgressIndicator>(e)) {
    const auto value = v->value;
    const double stroke = v->strokeWidth;
    const QColor fg = toQColor(v->color.value_or(0xFF2196F3));
    painter = [=](QPainter& p, const QRectF& r) {
      p.setRenderHint(QPainter::Antialiasing);
      p.setPen(QPen(fg, stroke, Qt::SolidLine, Qt::FlatCap));
      const QRectF ring = r.adjusted(stroke, stroke, -stroke, -stroke);
      // Qt counts arcs in sixteenths of a degree, counterclockwise from three o'clock. The start
      // of 90 * 16 is therefore the top, and the negative span runs clockwise: a value of 0.5
      // gives -2880, half a turn. Without a value a fixed three quarters is drawn.
      p.drawArc(ring, 90 * 16, -static_cast<int>(360 * 16 * value.value_or(0.75)));
    };
  } else if (auto* v = viewAs<TabStrip>(e)) {
    const int count = static_cast<int>(v->children.size()), selected = v->selected;
    const QColor indicator = toQColor(v->indicatorColor.value_or(0xFF2196F3));
    const bool scrollable = v->isScrollable, buttons = v->buttons;
    RenderNode* self = &n;
    painter = [=, this](QPainter& p, const QRectF& r) {
      // Pills mark the selected tab by their own fill.
      if (count <= 0 || buttons) return;
      if (!scrollable) {
        // Without scrolling all tabs are equally wide: four tabs in 400 with index 2 selected put
        // the line from 200 to 300. The count test above also protects this division.
        const double w = r.width() / count;
        p.fillRect(QRectF(r.left() + w * selected, r.bottom() - 2, w, 2), indicator);
        return;
      }
      // Tabs of their own widths: the line sits under the selected one where the layout put it.
      int i = 0;
      if (!self->element) return;
      self->element->visitShownChildren([&](Element& child) {
        if (i++ != selected) return;
        if (QWidget* tab = firstWidget(*this, child)) p.fillRect(QRectF(tab->x(), r.bottom() - 2, tab->width(), 2), indicator);
      });
    };
  } else if (withDropdown(view, [&](const auto& d) { underline = d.underline; })) {
    // Matching the dropdown in the condition has already filled in `underline`, which is copied
    // here so that painting needs no view.
    painter = [underline](QPainter& p, const QRectF& r) {
      if (underline) p.fillRect(QRectF(r.left(), r.bottom() - 1, r.width(), 1), QColor(0, 0, 0, 0x61));
      QFont font(iconFontFamily());
      font.setPixelSize(24);
      p.setFont(font);
      p.setPen(QColor(0, 0, 0, 0x8A));
      p.drawText(QRectF(r.right() - 24, r.top(), 24, r.height()), Qt::AlignCenter, "arrow_drop_down");
    };
    // The view is looked up at tap time so that the menu shows the current items. The handler
    // returns true for any matched dropdown, also when the menu is closed without a choice.
    canvas->setTapHandler([&e, canvas] {
      return withDropdown(e.view(), [&](const auto& d) {
        QMenu menu(canvas);
        styleDropdownMenu(menu, d.menuBorderRadius, d.dropdownColor);
        for (std::size_t i = 0; i < d.items.size(); ++i) {
          const Text* label = d.items[i].child.template as<Text>();
          QAction* action = menu.addAction(label ? toQString(label->data) : QString::number(i));
          action->setEnabled(d.items[i].enabled);
          // The item's index travels with the action, so the choice does not depend on the label,
          // which can repeat. An item whose child is not a Text is labelled with its index.
          action->setData(static_cast<qulonglong>(i));
        }
        // The size hint is taken after all the actions are added, because menuPlace needs the
        // final height. exec blocks until the menu closes and returns null when it is dismissed,
        // in which case choose is not called.
        if (QAction* chosen = menu.exec(menuPlace(*canvas, menu.sizeHint()))) d.choose(chosen->data().toULongLong());
      });
    });
  } else if (auto* v = viewAs<Svg>(e)) {
    painter = svgPainter(*v);
  }
  canvas->setPainter(std::move(painter));
}

}  // namespace engine
