#pragma once

#include <functional>
#include <memory>
#include <utility>

#include "engine/core/lifetime.h"
#include "engine/views/element.h"

namespace engine {

class StatefulElement;

// The lasting part of a stateful view. Coroutines started under `lifetime.run(...)` and
// callbacks wrapped with `guarded` never run after dispose; `mounted()` is false from then on.
class StateBase {
 public:
  virtual ~StateBase() = default;

  virtual void initState() {}
  virtual void didChangeDependencies() {}
  virtual ViewRef build(BuildContext& context) = 0;
  virtual void deactivate() {}
  virtual void dispose() {}
  // Lazily built pages (tabs, pages of a list) keep this state while off screen when true.
  virtual bool wantKeepAlive() const { return false; }

  bool mounted() const { return element_ != nullptr && lifetime.alive(); }
  BuildContext& context() const;

  // Runs `change` and schedules a rebuild. Does nothing once the state is disposed.
  void setState(const std::function<void()>& change = {});
  // Runs after the current frame, unless the state is gone by then.
  void addPostFrameCallback(std::function<void()> callback);

  // Wraps a callback so that it does nothing once this state is disposed.
  template <class F>
  auto guarded(F callback) const {
    return [token = lifetime.token(), callback = std::move(callback)](auto&&... args) mutable {
      if (!token.expired()) callback(std::forward<decltype(args)>(args)...);
    };
  }

  Lifetime lifetime;

 protected:
  virtual void didUpdateViewBase(const View& /*old*/) {}
  const ViewRef& viewRef() const { return view_; }

 private:
  friend class StatefulElement;
  StatefulElement* element_ = nullptr;
  ViewRef view_;
};

// A state for view type V: `view()` is the current description.
template <class V>
class State : public StateBase {
 public:
  const V& view() const { return static_cast<const V&>(*viewRef()); }
  // The parent rebuilt with a new description of the same view; `old` is the previous one.
  virtual void didUpdateView(const V& /*old*/) {}

 protected:
  void didUpdateViewBase(const View& old) final { didUpdateView(static_cast<const V&>(old)); }
};

class StatefulView : public View {
 public:
  virtual std::unique_ptr<StateBase> createState() const = 0;
  std::unique_ptr<Element> createElement() const override;
};

class StatefulElement final : public ComponentElement {
 public:
  StateBase& state() const { return *state_; }
  StateBase* ownState() override { return state_.get(); }
  void didChangeDependencies() override;

 protected:
  void firstBuild() override;
  void update(const ViewRef& next) override;
  void performRebuild() override;
  ViewRef build() override { return state_->build(*this); }
  void deactivate() override;
  void unmount() override;

 private:
  std::unique_ptr<StateBase> state_;
  bool dependenciesChanged_ = false;
};

}  // namespace engine
