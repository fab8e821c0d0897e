/*
 * Carries out keyboard actions on the element tree by searching what is currently shown, with no
 * state of its own beyond the focus manager's. `performKeyAction` picks a helper per action; each
 * reports whether it took the key. Back and dismiss start from the topmost route or open drawer,
 * while submit, activate and the arrows start from the focused element. Focus moves walk the list
 * from `focusableElements`, so a control is reachable only if `focusable` knows its view type.
 */
#include "engine/nav/key_actions.h"

#include "engine/nav/arrow_key_scope.h"
#include "engine/nav/escape_scope.h"
#include "engine/nav/navigator.h"
#include "engine/nav/route_scope.h"
#include "engine/views/build_owner.h"
#include "engine/views/stateful_view.h"
#include "engine/widgets/buttons.h"
#include "engine/widgets/focus.h"
#include "engine/widgets/overlays.h"
#include "engine/widgets/scaffold.h"
#include "engine/widgets/text_field.h"

namespace engine {

namespace {

template <class V>
const V* viewAs(const Element& e) {
  return dynamic_cast<const V*>(&e.view());
}

// Parents come before their children. Searches that keep the last match get the one painted
// latest; searches that keep the first get the outermost on its branch.
void visitShown(Element& e, const std::function<void(Element&)>& f) {
  f(e);
  e.visitShownChildren([&](Element& child) { visitShown(child, f); });
}

const ScaffoldLayout* openDrawer(const Element& e) {
  auto* layout = viewAs<ScaffoldLayout>(e);
  // The slot list may be shorter than the scrim's index, so its size is checked before the slot is
  // read.
  return layout && layout->slots.size() > ScaffoldLayout::drawerScrim && layout->slots[ScaffoldLayout::drawerScrim] ? layout : nullptr;
}

// The topmost layer on screen: the last route frame or open drawer in paint order.
Element* topLayer(Element* root) {
  Element* top = nullptr;
  if (!root) return top;
  visitShown(*root, [&](Element& e) {
    // A route that is leaving is still shown but no longer counts. An open drawer comes after the
    // frame of its own page, so it wins over it.
    if (auto* frame = viewAs<RouteFrame>(e); (frame && !frame->exiting) || openDrawer(e)) top = &e;
  });
  return top;
}

NavigatorState* navigatorAbove(Element& e) {
  for (Element* p = e.parent(); p; p = p->parent())
    if (auto* stateful = dynamic_cast<StatefulElement*>(p))
      if (auto* navigator = dynamic_cast<NavigatorState*>(&stateful->state())) return navigator;
  return nullptr;
}

NavigatorState* innermostNavigator(Element* root) {
  NavigatorState* found = nullptr;
  if (root)
    visitShown(*root, [&](Element& e) {
      if (auto* stateful = dynamic_cast<StatefulElement*>(&e))
        if (auto* navigator = dynamic_cast<NavigatorState*>(&stateful->state())) found = navigator;
    });
  return found;
}

Element* barrierOf(Element& frame) {
  Element* found = nullptr;
  visitShown(frame, [&](Element& e) {
    if (!found && viewAs<ModalBarrier>(e)) found = &e;
  });
  return found;
}

bool back(Element* root) {
  Element* top = topLayer(root);
  if (top && openDrawer(*top)) {
    openDrawer(*top)->onScrimTap();
    return true;
  }
  // The route on top is asked (its pop guards first); a page under it is never popped past it.
  NavigatorState* navigator = top ? navigatorAbove(*top) : innermostNavigator(root);
  if (!navigator) return false;
  // The only route takes the back action only when it listens for it.
  const Route* current = navigator->currentRoute();
  if (!navigator->canPop() && !(current && current->hasWillPop())) return false;
  // Returns true once a pop is requested, even if a guard then refuses it, because the answer of
  // `maybePop` is not awaited.
  navigator->maybePop().ignore();
  return true;
}

// The order decides: an open drawer first, then an `EscapeScope` in the top route, then the
// route's barrier, and only then the back action.
bool dismiss(Element* root) {
  Element* top = topLayer(root);
  if (!top) return false;
  if (auto* drawer = openDrawer(*top)) {
    drawer->onScrimTap();
    return true;
  }
  const EscapeScope* scope = nullptr;
  visitShown(*top, [&](Element& e) {
    if (auto* found = viewAs<EscapeScope>(e); found && found->onEscape && !scope) scope = found;
  });
  if (scope) {
    scope->onEscape();
    return true;
  }
  if (auto* frame = viewAs<RouteFrame>(*top); frame && frame->barrier) {
    // A modal route that its barrier may not dismiss stays, as it does for a tap beside it.
    if (Element* barrier = barrierOf(*top)) viewAs<ModalBarrier>(*barrier)->tapBarrier();
    // Taken even when nothing closes, so Escape does not fall through to `back` and pop the modal
    // route.
    return true;
  }
  return back(root);
}

bool focusable(const Element& e) {
  const View& v = e.view();
  // A field without a focus node is left out, which lets `giveFocus` use the node unchecked.
  if (auto* field = dynamic_cast<const EditableText*>(&v)) return field->enabled && !field->readOnly && field->focusNode;
  if (auto* b = dynamic_cast<const ElevatedButton*>(&v)) return b->enabled();
  if (auto* b = dynamic_cast<const TextButton*>(&v)) return b->enabled();
  if (auto* b = dynamic_cast<const OutlinedButton*>(&v)) return b->enabled();
  if (auto* b = dynamic_cast<const IconButton*>(&v)) return b->enabled();
  if (auto* b = dynamic_cast<const FloatingActionButton*>(&v)) return b->enabled();
  if (auto* t = dynamic_cast<const ListTile*>(&v)) return static_cast<bool>(t->onTap);
  if (auto* t = dynamic_cast<const Checkbox*>(&v)) return static_cast<bool>(t->onChanged);
  if (auto* t = dynamic_cast<const Switch*>(&v)) return static_cast<bool>(t->onChanged);
  // Each value type makes a separate class, so a drop-down over another type needs a line of its
  // own here.
  if (auto* d = dynamic_cast<const DropdownButton<std::string>*>(&v)) return static_cast<bool>(d->onChanged);
  if (auto* d = dynamic_cast<const DropdownButton<int>*>(&v)) return static_cast<bool>(d->onChanged);
  return false;
}

// Fields track focus in their own node; other controls are known to the focus manager by element
// id.
bool hasFocus(const Element& e, const FocusManager& focus) {
  if (auto* field = viewAs<EditableText>(e)) return field->focusNode && field->focusNode->hasFocus();
  return focus.focusedControl() == e.id();
}

void giveFocus(Element& e) {
  FocusManager& focus = e.owner().service<FocusManager>();
  if (auto* field = viewAs<EditableText>(e)) field->focusNode->requestFocus();
  else focus.focusControl(e.id());
  e.markNeedsBuild();
}

bool moveFocus(Element* root, bool forward) {
  const auto all = focusableElements(root);
  if (all.empty()) return false;
  const FocusManager& focus = root->owner().service<FocusManager>();
  std::ptrdiff_t at = -1;
  for (std::size_t i = 0; i < all.size(); ++i)
    if (hasFocus(*all[i], focus)) at = static_cast<std::ptrdiff_t>(i);
  const auto n = static_cast<std::ptrdiff_t>(all.size());
  // With nothing focused, forward starts at the first and backward at the last. Otherwise the step
  // wraps: of 3 elements, going back from 0 gives (-1 % 3 + 3) % 3 = 2, the added `n` undoing the
  // negative remainder.
  const std::ptrdiff_t next = at < 0 ? (forward ? 0 : n - 1) : ((at + (forward ? 1 : -1)) % n + n) % n;
  giveFocus(*all[static_cast<std::size_t>(next)]);
  return true;
}

bool submit(Element* root) {
  Element* focused = focusedElement(root);
  if (!focused) return false;
  if (auto* field = viewAs<EditableText>(*focused)) {
    // Enter in a field of several lines starts a new line.
    if (!field->onSubmit || field->maxLines != 1) return false;
    field->onSubmit();
    return true;
  }
  auto* control = dynamic_cast<const Interactive*>(&focused->view());
  return control && control->tap();
}

bool activate(Element* root) {
  Element* focused = focusedElement(root);
  if (!focused || viewAs<EditableText>(*focused)) return false;
  auto* control = dynamic_cast<const Interactive*>(&focused->view());
  return control && control->tap();
}

// The arrows go to the nearest scope around the focused control that listens for them.
bool arrow(Element* root, bool down) {
  for (Element* e = focusedElement(root); e; e = e->parent())
    if (auto* scope = viewAs<ArrowKeyScope>(*e)) {
      const auto& handler = down ? scope->onDown : scope->onUp;
      // A scope whose handler declines does not end the search; the next one outwards is asked.
      if (handler && handler()) return true;
    }
  return false;
}

}  // namespace

std::vector<Element*> focusableElements(Element* root) {
  std::vector<Element*> out;
  // For an open drawer this climbs to the route frame around it; without a frame the whole tree is
  // searched.
  Element* scope = topLayer(root);
  // Focus stays inside the top route; an open drawer is part of its page.
  while (scope && !viewAs<RouteFrame>(*scope)) scope = scope->parent();
  if (!scope) scope = root;
  if (scope) visitShown(*scope, [&](Element& e) {
      if (focusable(e)) out.push_back(&e);
    });
  return out;
}

Element* focusedElement(Element* root) {
  if (!root) return nullptr;
  const FocusManager& focus = root->owner().service<FocusManager>();
  // The top route's first: a page's field and a sheet's above it may share one focus node.
  for (Element* e : focusableElements(root))
    if (hasFocus(*e, focus)) return e;
  // Falls back to the whole shown tree, for a focus that still sits under the top route.
  Element* found = nullptr;
  visitShown(*root, [&](Element& e) {
    if (!found && focusable(e) && hasFocus(e, focus)) found = &e;
  });
  return found;
}

bool performKeyAction(Element* root, KeyAction action) {
  switch (action) {
    case KeyAction::submit: return submit(root);
    case KeyAction::activate: return activate(root);
    case KeyAction::dismiss: return dismiss(root);
    case KeyAction::back: return back(root);
    case KeyAction::focusNext: return moveFocus(root, true);
    case KeyAction::focusPrevious: return moveFocus(root, false);
    case KeyAction::moveUp: return arrow(root, false);
    case KeyAction::moveDown: return arrow(root, true);
  }
  return false;
}

}  // namespace engine
