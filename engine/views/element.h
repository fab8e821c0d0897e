#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <vector>

#include "engine/views/build_context.h"
#include "engine/views/view.h"

namespace engine {

class Element;
using ElementPtr = std::unique_ptr<Element>;
using ElementVisitor = std::function<void(Element&)>;

// The lasting counterpart of a view in the tree. A rebuild hands an element a new view of the
// same type and key; the element then updates its children from that view. Backends walk
// elements (visitChildren) and read each primitive's view for what to show.
class Element : public BuildContext {
 public:
  enum class Lifecycle { initial, active, inactive, defunct };

  Element() = default;
  ~Element() override;
  Element(const Element&) = delete;
  Element& operator=(const Element&) = delete;

  const View& view() const override { return *view_; }
  const ViewRef& viewRef() const { return view_; }
  bool mounted() const override { return lifecycle_ == Lifecycle::active; }
  BuildOwner& owner() const override { return *owner_; }
  InheritedElement* findInherited(std::type_index type, bool depend) override;
  void visitAncestors(const std::function<bool(BuildContext&)>& visitor) override;

  Element* parent() const { return parent_; }
  int depth() const { return depth_; }
  // Stable for the element's life; backends key their widgets by it.
  std::uint64_t id() const { return id_; }
  Lifecycle lifecycle() const { return lifecycle_; }
  bool dirty() const { return dirty_; }

  virtual void visitChildren(const ElementVisitor& visitor) const = 0;
  // The children that are on screen (not offstage, not a hidden page or route).
  virtual void visitShownChildren(const ElementVisitor& visitor) const { visitChildren(visitor); }

  // Schedules a rebuild of this element in the next frame.
  void markNeedsBuild();
  // Rebuilds if dirty; called by the owner during a frame.
  void rebuild();
  // An inherited ancestor this element depends on has new data.
  virtual void didChangeDependencies() { markNeedsBuild(); }

 protected:
  virtual void mount(Element* parent, BuildOwner& owner);
  virtual void update(const ViewRef& next);
  virtual void performRebuild() {}
  virtual void activate() {}
  virtual void deactivate();
  virtual void unmount();

  // Gives `child` the view `next`: updates it in place when it can, otherwise replaces it.
  // A null view removes the child.
  ElementPtr updateChild(ElementPtr child, const ViewRef& next);
  // Updates a child list; keyed children follow their keys, unkeyed ones their position.
  std::vector<ElementPtr> updateChildren(std::vector<ElementPtr> old, const Views& next);
  ElementPtr inflate(const ViewRef& view);
  // A new view always rebuilds, even when nothing marked the element dirty.
  void markDirtyForUpdate() { dirty_ = true; }

 private:
  friend class BuildOwner;
  friend class InheritedElement;

  ViewRef view_;
  Element* parent_ = nullptr;
  BuildOwner* owner_ = nullptr;
  std::set<InheritedElement*> dependencies_;
  std::uint64_t id_ = 0;
  int depth_ = 0;
  Lifecycle lifecycle_ = Lifecycle::initial;
  bool dirty_ = true;
  bool inDirtyList_ = false;
};

// An element with one built child: stateless and stateful views, providers.
class ComponentElement : public Element {
 public:
  void visitChildren(const ElementVisitor& visitor) const override {
    if (child_) visitor(*child_);
  }
  Element* child() const { return child_.get(); }

 protected:
  void mount(Element* parent, BuildOwner& owner) override;
  void update(const ViewRef& next) override;
  void performRebuild() override;
  // What to show; an exception here shows the error view instead.
  virtual ViewRef build() = 0;
  // Runs once, before the first build (a state's initState).
  virtual void firstBuild() {}
  std::string describeBuildContext() const;

 private:
  ElementPtr child_;
};

}  // namespace engine
