/*
 * Keeps the lasting element tree in step with the views built for it. mount makes an element
 * active, deactivate cuts its links to inherited ancestors, and unmount makes it defunct. A
 * component builds one child view on mount, on update and when marked dirty, and passes it to
 * updateChild, which keeps, updates, replaces or removes the child element. Updating or inflating
 * that child runs its own update or mount, and so carries the change down the tree.
 */
#include "engine/views/element.h"

#include <algorithm>

#include "engine/views/build_owner.h"
#include "engine/views/errors.h"
#include "engine/views/global_key.h"
#include "engine/views/inherited_view.h"

namespace engine {

Element::~Element() {
  // The owner queues raw pointers, so an element destroyed while still queued has to take itself
  // out.
  if (owner_ && inDirtyList_) owner_->removeFromDirty(*this);
}

void Element::mount(Element* parent, BuildOwner& owner) {
  parent_ = parent;
  owner_ = &owner;
  depth_ = parent ? parent->depth_ + 1 : 0;
  id_ = owner.nextElementId();
  lifecycle_ = Lifecycle::active;
  if (auto* global = dynamic_cast<const GlobalKeyImpl*>(view_->key.impl())) global->element = this;
  owner.noteMounted(*this);
}

void Element::update(const ViewRef& next) {
  view_ = next;
  owner_->noteUpdated(*this);
}

void Element::deactivate() {
  // Inherited ancestors hold pointers to their dependents, so these links are cut before the
  // element can be freed.
  for (auto* dependency : dependencies_) dependency->removeDependent(*this);
  dependencies_.clear();
  lifecycle_ = Lifecycle::inactive;
}

void Element::unmount() {
  // A new element with the same key may have mounted while this one waited to be unmounted; the
  // comparison leaves the key pointing at the new one.
  if (auto* global = dynamic_cast<const GlobalKeyImpl*>(view_->key.impl()); global && global->element == this)
    global->element = nullptr;
  if (inDirtyList_) owner_->removeFromDirty(*this);
  lifecycle_ = Lifecycle::defunct;
  owner_->noteUnmounted(*this);
}

void Element::markNeedsBuild() {
  if (lifecycle_ != Lifecycle::active || dirty_) return;
  dirty_ = true;
  owner_->scheduleBuildFor(*this);
}

void Element::rebuild() {
  // An element retired after it was queued is inactive by now and is skipped here.
  if (lifecycle_ != Lifecycle::active || !dirty_) return;
  dirty_ = false;
  performRebuild();
}

InheritedElement* Element::findInherited(std::type_index type, bool depend) {
  // The walk starts at the parent, so an element does not find itself, and the nearest match wins.
  // Types must match exactly: a provider of a derived type does not answer for its base.
  for (Element* e = parent_; e; e = e->parent_) {
    auto* inherited = dynamic_cast<InheritedElement*>(e);
    if (!inherited || inherited->providedType() != type) continue;
    // Only a mounted element depends: one that is going (a state's dispose reading its
    // providers) would stay in the provider's list after it is freed.
    if (depend && lifecycle_ == Lifecycle::active && dependencies_.insert(inherited).second) inherited->addDependent(*this);
    return inherited;
  }
  return nullptr;
}

void Element::visitAncestors(const std::function<bool(BuildContext&)>& visitor) {
  for (Element* e = parent_; e; e = e->parent_)
    if (!visitor(*e)) return;
}

ElementPtr Element::inflate(const ViewRef& view) {
  ElementPtr child = view->createElement();
  child->view_ = view;
  child->mount(this, *owner_);
  return child;
}

ElementPtr Element::updateChild(ElementPtr child, const ViewRef& next) {
  if (!next) {
    if (child) owner_->retire(std::move(child));
    return nullptr;
  }
  if (child) {
    // An equal ref ends the work here: the child gets no update, and its subtree is not rebuilt
    // from this call.
    if (child->view_ == next) return child;
    if (canUpdate(*child->view_, *next)) {
      child->update(next);
      return child;
    }
    owner_->retire(std::move(child));
  }
  return inflate(next);
}

// Keyed views search the whole old list, while unkeyed ones look just at their own index. With old
// keys A, B, C and next C, A, the first slot takes old[2], the second takes old[0], and B is
// retired. A matched entry is moved out and left null, so a repeated key cannot claim the same
// element twice. Null views leave null slots in the result.
std::vector<ElementPtr> Element::updateChildren(std::vector<ElementPtr> old, const Views& next) {
  std::vector<ElementPtr> result(next.size());
  for (std::size_t i = 0; i < next.size(); ++i) {
    const ViewRef& view = next[i];
    if (!view) continue;
    ElementPtr match;
    if (view->key) {
      auto it = std::find_if(old.begin(), old.end(), [&](const ElementPtr& e) { return e && canUpdate(e->view(), *view); });
      if (it != old.end()) match = std::move(*it);
    } else if (i < old.size() && old[i] && !old[i]->view().key && canUpdate(old[i]->view(), *view)) {
      match = std::move(old[i]);
    }
    result[i] = updateChild(std::move(match), view);
  }
  for (auto& leftover : old)
    if (leftover) owner_->retire(std::move(leftover));
  return result;
}

void ComponentElement::mount(Element* parent, BuildOwner& owner) {
  Element::mount(parent, owner);
  // The base mount must come first, since rebuild returns early unless the element is active.
  // dirty_ starts out true, which lets this first rebuild through.
  firstBuild();
  rebuild();
}

void ComponentElement::update(const ViewRef& next) {
  Element::update(next);
  // Without this, rebuild would return early for an element that was not already marked.
  markDirtyForUpdate();
  rebuild();
}

std::string ComponentElement::describeBuildContext() const { return "building " + view().typeName(); }

void ComponentElement::performRebuild() {
  ViewRef built;
  try {
    // The try covers just this component's build; components below catch their own when
    // updateChild reaches them. A null result is no error and removes the child.
    built = build();
  } catch (...) {
    FrameworkError error{std::current_exception(), describeException(std::current_exception()), describeBuildContext()};
    reportFrameworkError(error);
    built = buildErrorView(error);
  }
  child_ = updateChild(std::move(child_), built);
}

}  // namespace engine
