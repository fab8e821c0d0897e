#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/views/element.h"
#include "engine/views/view.h"

namespace engine {

// A view the backend draws itself (text, a column, a button). Its children are ordered slots;
// a null slot is empty. Concrete primitives keep their properties as public fields for the
// backend and for tests.
class Primitive : public View {
 public:
  virtual Views childSlots() const { return {}; }
  // Whether slot `index` is on screen (a hidden page, an offstage child).
  virtual bool showsChild(std::size_t /*index*/) const { return true; }
  std::unique_ptr<Element> createElement() const override;
};

class PrimitiveElement : public Element {
 public:
  const Primitive& primitive() const { return static_cast<const Primitive&>(view()); }
  void visitChildren(const ElementVisitor& visitor) const override;
  void visitShownChildren(const ElementVisitor& visitor) const override;
  const std::vector<ElementPtr>& slots() const { return children_; }

 protected:
  void mount(Element* parent, BuildOwner& owner) override;
  void update(const ViewRef& next) override;
  void performRebuild() override;

 private:
  std::vector<ElementPtr> children_;
};

}  // namespace engine
