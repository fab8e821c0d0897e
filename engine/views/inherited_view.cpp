/*
 * Tracks which elements depend on an inherited view and notifies them when a replacement view
 * reports a change. Registration fills the set, update walks it, and unmount clears the link from
 * both sides.
 */
#include "engine/views/inherited_view.h"

#include <vector>

namespace engine {

std::unique_ptr<Element> InheritedView::createElement() const { return std::make_unique<InheritedElement>(); }

void InheritedElement::addDependent(Element& dependent) {
  const bool first = dependents_.empty();
  dependents_.insert(&dependent);
  if (first) onFirstDependent();
}

void InheritedElement::notifyDependents() {
  // A dependent's rebuild may change the set; walk a copy.
  const std::vector<Element*> dependents(dependents_.begin(), dependents_.end());
  // The membership check skips a dependent that an earlier one's reaction removed, since its
  // pointer may no longer be valid.
  for (Element* dependent : dependents)
    if (dependents_.count(dependent)) dependent->didChangeDependencies();
}

void InheritedElement::update(const ViewRef& next) {
  // Holding the old view keeps it alive for the comparison after the switch.
  const ViewRef old = viewRef();
  Element::update(next);
  if (inheritedView().updateShouldNotify(static_cast<const InheritedView&>(*old))) notifyDependents();
  markDirtyForUpdate();
  rebuild();
}

void InheritedElement::unmount() {
  for (Element* dependent : dependents_) dependent->dependencies_.erase(this);
  dependents_.clear();
  ComponentElement::unmount();
}

}  // namespace engine
