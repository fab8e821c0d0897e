#pragma once

#include "engine/views/element.h"

namespace engine {

// A view that is a function of its fields and of what it looks up from its context.
class StatelessView : public View {
 public:
  virtual ViewRef build(BuildContext& context) const = 0;
  std::unique_ptr<Element> createElement() const override;
};

class StatelessElement final : public ComponentElement {
 protected:
  ViewRef build() override { return static_cast<const StatelessView&>(view()).build(*this); }
};

// A view whose build is a lambda: inline scopes that need their own context.
class Builder final : public StatelessView {
 public:
  explicit Builder(std::function<ViewRef(BuildContext&)> builder) : builder(std::move(builder)) {}
  std::function<ViewRef(BuildContext&)> builder;
  ViewRef build(BuildContext& context) const override { return builder(context); }
};

}  // namespace engine
