#pragma once

#include <functional>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <typeinfo>

#include "engine/views/view.h"

namespace engine {

class BuildOwner;
class InheritedElement;
class StateBase;

// Thrown when a view looks up a type that no ancestor provides.
class ProviderNotFound : public std::logic_error {
 public:
  ProviderNotFound(const std::string& typeName, const std::string& viewName);
};

// Where a view sits in the tree: the handle its build gets for inherited data, providers and
// ancestor states. It stays valid while the view is mounted.
class BuildContext {
 public:
  virtual ~BuildContext() = default;

  virtual const View& view() const = 0;
  virtual bool mounted() const = 0;
  virtual BuildOwner& owner() const = 0;

  // The nearest ancestor that provides `type`. With `depend`, this context rebuilds (and its
  // state gets didChangeDependencies) when that ancestor's data changes.
  virtual InheritedElement* findInherited(std::type_index type, bool depend) = 0;
  virtual void visitAncestors(const std::function<bool(BuildContext&)>& visitor) = 0;
  virtual StateBase* ownState() { return nullptr; }

  // Inherited data of type D (Theme, MediaQuery, ...) or null; the caller depends on it.
  template <class D>
  const D* dependOn();
  // The provided object of type T; throws ProviderNotFound naming T.
  template <class T>
  T& read();
  // Like read, and rebuilds this context whenever the provided object changes (a bloc's state).
  template <class T>
  T& watch();
  // The provided object, or null when none is above.
  template <class T>
  T* maybeRead();

  template <class S>
  S* findAncestorStateOfType() {
    S* found = nullptr;
    visitAncestors([&](BuildContext& ancestor) {
      if (auto* state = ancestor.ownState()) found = dynamic_cast<S*>(state);
      return found == nullptr;
    });
    return found;
  }

 private:
  void* provided(std::type_index type, bool depend, const std::type_info& forMessage);
  void* providedOrNull(std::type_index type, bool depend);
};

template <class D>
const D* BuildContext::dependOn() {
  return static_cast<const D*>(providedOrNull(typeid(D), true));
}
template <class T>
T& BuildContext::read() {
  return *static_cast<T*>(provided(typeid(T), false, typeid(T)));
}
template <class T>
T& BuildContext::watch() {
  return *static_cast<T*>(provided(typeid(T), true, typeid(T)));
}
template <class T>
T* BuildContext::maybeRead() {
  return static_cast<T*>(providedOrNull(typeid(T), false));
}

}  // namespace engine
