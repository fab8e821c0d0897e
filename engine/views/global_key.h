#pragma once

#include <memory>
#include <string>

#include "engine/views/element.h"
#include "engine/views/key.h"
#include "engine/views/stateful_view.h"

namespace engine {

// Knows the one element that carries it (set on mount, cleared on unmount).
class GlobalKeyImpl final : public KeyImpl {
 public:
  bool equals(const KeyImpl& other) const override { return this == &other; }
  std::string describe() const override;
  mutable Element* element = nullptr;
};

// A key unique in the whole tree that gives access to its view's element and state from
// anywhere: the navigator's key, a scaffold's key, a form's key. Copies share the identity.
template <class S = StateBase>
class GlobalKey : public Key {
 public:
  GlobalKey() : Key(std::make_shared<GlobalKeyImpl>()) {}

  Element* currentElement() const { return impl()->element; }
  BuildContext* currentContext() const { return impl()->element; }
  S* currentState() const {
    auto* stateful = dynamic_cast<StatefulElement*>(impl()->element);
    return stateful ? dynamic_cast<S*>(&stateful->state()) : nullptr;
  }

 private:
  const GlobalKeyImpl* impl() const { return static_cast<const GlobalKeyImpl*>(impl_.get()); }
};

}  // namespace engine
