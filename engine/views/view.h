#pragma once

#include <concepts>
#include <cstddef>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/views/key.h"

namespace engine {

class Element;

// Readable C++ type names for tree dumps and error messages.
std::string demangledName(const std::type_info& type);

// Name/value pairs a view shows in tree dumps.
using DebugProperties = std::vector<std::pair<std::string, std::string>>;

// An immutable description of part of the screen. Views are cheap to make and are rebuilt from
// state; elements keep what lasts between builds.
class View {
 public:
  virtual ~View() = default;

  virtual std::unique_ptr<Element> createElement() const = 0;
  virtual std::string typeName() const { return demangledName(typeid(*this)); }
  virtual void debugProperties(DebugProperties& /*out*/) const {}

  Key key;

 protected:
  View() = default;
  View(const View&) = default;
  View(View&&) = default;
  View& operator=(const View&) = default;
  View& operator=(View&&) = default;
};

// A shared handle to an immutable view. Any view value converts to it, so builders can
// `return Text("Hello");` and child lists can be written as `{Text("a"), Icon(Icons::add)}`.
class ViewRef {
 public:
  ViewRef() = default;
  ViewRef(std::nullptr_t) {}
  template <class V>
    requires std::derived_from<V, View>
  ViewRef(std::shared_ptr<const V> view) : ptr_(std::move(view)) {}
  template <class V>
    requires std::derived_from<V, View>
  ViewRef(std::shared_ptr<V> view) : ptr_(std::move(view)) {}
  template <class V>
    requires(std::derived_from<std::remove_cvref_t<V>, View> && !std::is_abstract_v<std::remove_cvref_t<V>>)
  ViewRef(V&& view) : ptr_(std::make_shared<const std::remove_cvref_t<V>>(std::forward<V>(view))) {}

  const View* get() const { return ptr_.get(); }
  const View* operator->() const { return ptr_.get(); }
  const View& operator*() const { return *ptr_; }
  explicit operator bool() const { return ptr_ != nullptr; }
  bool operator==(const ViewRef& other) const { return ptr_ == other.ptr_; }
  bool operator==(std::nullptr_t) const { return ptr_ == nullptr; }
  const std::shared_ptr<const View>& shared() const { return ptr_; }

  // The view as a concrete type, or null.
  template <class V>
  const V* as() const {
    return dynamic_cast<const V*>(ptr_.get());
  }

 private:
  std::shared_ptr<const View> ptr_;
};

using Views = std::vector<ViewRef>;

// Whether an element made for `current` can take `next` (same view type, same key).
inline bool canUpdate(const View& current, const View& next) {
  return typeid(current) == typeid(next) && current.key == next.key;
}

}  // namespace engine
