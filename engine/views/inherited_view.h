#pragma once

#include <concepts>
#include <set>
#include <typeindex>

#include "engine/views/element.h"

namespace engine {

// A view that hands something down to its descendants, looked up by type from a context.
class InheritedView : public View {
 public:
  ViewRef child;

  // The type descendants ask for (ThemeData, a bloc type).
  virtual std::type_index providedType() const = 0;
  // What a lookup returns for a view-held value; providers keep theirs in the element.
  virtual void* providedValue() const { return nullptr; }
  // Whether dependents must rebuild after this view replaced `old`.
  virtual bool updateShouldNotify(const InheritedView& /*old*/) const { return true; }
  std::unique_ptr<Element> createElement() const override;
};

class InheritedElement : public ComponentElement {
 public:
  const InheritedView& inheritedView() const { return static_cast<const InheritedView&>(view()); }
  std::type_index providedType() const { return inheritedView().providedType(); }
  virtual void* provided() { return inheritedView().providedValue(); }

  void addDependent(Element& dependent);
  void removeDependent(Element& dependent) { dependents_.erase(&dependent); }
  bool hasDependents() const { return !dependents_.empty(); }
  void notifyDependents();

 protected:
  void update(const ViewRef& next) override;
  void unmount() override;
  ViewRef build() override { return inheritedView().child; }
  // A first dependent arrived (providers start following their bloc here).
  virtual void onFirstDependent() {}

 private:
  std::set<Element*> dependents_;
};

// Inherited plain data (theme, media query): descendants rebuild when it changes.
template <class Data>
class InheritedData : public InheritedView {
 public:
  InheritedData(Data data, ViewRef child) : data(std::move(data)) { this->child = std::move(child); }

  Data data;

  std::type_index providedType() const override { return typeid(Data); }
  void* providedValue() const override { return const_cast<Data*>(&data); }
  bool updateShouldNotify(const InheritedView& old) const override {
    if constexpr (std::equality_comparable<Data>)
      return !(static_cast<const InheritedData&>(old).data == data);
    else
      return true;
  }
};

}  // namespace engine
