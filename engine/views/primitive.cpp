#include "engine/views/primitive.h"

namespace engine {

std::unique_ptr<Element> Primitive::createElement() const { return std::make_unique<PrimitiveElement>(); }

// Mounting goes through rebuild() so that the element ends clean: a later markNeedsBuild (a
// backend whose drawing changed, such as a network picture that arrived) must reach a frame.
void PrimitiveElement::mount(Element* parent, BuildOwner& owner) {
  Element::mount(parent, owner);
  rebuild();
}

void PrimitiveElement::update(const ViewRef& next) {
  Element::update(next);
  markDirtyForUpdate();
  rebuild();
}

void PrimitiveElement::performRebuild() { children_ = updateChildren(std::move(children_), primitive().childSlots()); }

void PrimitiveElement::visitChildren(const ElementVisitor& visitor) const {
  for (const auto& child : children_)
    if (child) visitor(*child);
}

void PrimitiveElement::visitShownChildren(const ElementVisitor& visitor) const {
  for (std::size_t i = 0; i < children_.size(); ++i)
    if (children_[i] && primitive().showsChild(i)) visitor(*children_[i]);
}

}  // namespace engine
