#pragma once

#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "engine/core/stream.h"
#include "engine/views/stateful_view.h"
#include "engine/views/stateless_view.h"

namespace engine {

template <class B>
using BlocStateOf = std::remove_cvref_t<decltype(std::declval<const B&>().state())>;

namespace detail {

// Follows one bloc (given, or the nearest provided one) and calls `onState(previous, next)`
// for each new state, from the loop.
template <class B>
class BlocFollower {
 public:
  using S = BlocStateOf<B>;

  // Returns true when the bloc changed (the caller resets what it derived from it).
  bool attach(B* given, BuildContext& context, std::function<void(const S&, const S&)> onState) {
    B* bloc = given ? given : &context.read<B>();
    if (bloc == bloc_) return false;
    bloc_ = bloc;
    previous_ = std::make_shared<S>(bloc->state());
    auto previous = previous_;
    subscription_ = bloc->stream().listen([previous, onState = std::move(onState)](const S& next) {
      const S before = *previous;
      *previous = next;
      onState(before, next);
    });
    return true;
  }
  B& bloc() const { return *bloc_; }

 private:
  B* bloc_ = nullptr;
  std::shared_ptr<S> previous_;
  StreamSubscription subscription_;
};

}  // namespace detail

template <class B>
struct BlocBuilderOptions {
  using S = BlocStateOf<B>;
  // Rebuild only when this says so for (previous state, new state).
  std::function<bool(const S&, const S&)> buildWhen{};
  // A bloc to follow instead of the nearest provided one.
  B* bloc = nullptr;
  Key key{};
};

// Builds from the bloc's current state and rebuilds on each new state that passes buildWhen.
template <class B>
class BlocBuilder final : public StatefulView {
 public:
  using S = BlocStateOf<B>;
  using BuilderFn = std::function<ViewRef(BuildContext&, const S&)>;

  explicit BlocBuilder(BuilderFn builder, BlocBuilderOptions<B> options = {})
      : builder(std::move(builder)), buildWhen(std::move(options.buildWhen)), bloc(options.bloc) {
    key = std::move(options.key);
  }

  BuilderFn builder;
  std::function<bool(const S&, const S&)> buildWhen;
  B* bloc;

  std::unique_ptr<StateBase> createState() const override { return std::make_unique<BuilderState>(); }

 private:
  class BuilderState final : public State<BlocBuilder> {
   public:
    void didChangeDependencies() override { follow(); }
    void didUpdateView(const BlocBuilder& /*old*/) override { follow(); }
    ViewRef build(BuildContext& context) override { return this->view().builder(context, *state_); }

   private:
    void follow() {
      const bool changed = follower_.attach(this->view().bloc, this->context(), [this](const S& previous, const S& next) {
        const auto& when = this->view().buildWhen;
        if (!when || when(previous, next)) this->setState([&] { state_ = std::make_unique<S>(next); });
      });
      if (changed) state_ = std::make_unique<S>(follower_.bloc().state());
    }

    detail::BlocFollower<B> follower_;
    std::unique_ptr<S> state_;
  };
};

template <class B>
struct BlocListenerOptions {
  using S = BlocStateOf<B>;
  std::function<bool(const S&, const S&)> listenWhen{};
  B* bloc = nullptr;
  Key key{};
};

// Calls `listener` once for each new state that passes listenWhen (not for the state it finds
// at the start); shows `child` unchanged.
template <class B>
class BlocListener final : public StatefulView {
 public:
  using S = BlocStateOf<B>;
  using ListenerFn = std::function<void(BuildContext&, const S&)>;

  BlocListener(ListenerFn listener, ViewRef child, BlocListenerOptions<B> options = {})
      : listener(std::move(listener)), child(std::move(child)), listenWhen(std::move(options.listenWhen)), bloc(options.bloc) {
    key = std::move(options.key);
  }

  ListenerFn listener;
  ViewRef child;
  std::function<bool(const S&, const S&)> listenWhen;
  B* bloc;

  std::unique_ptr<StateBase> createState() const override { return std::make_unique<ListenerState>(); }

 private:
  class ListenerState final : public State<BlocListener> {
   public:
    void didChangeDependencies() override { follow(); }
    void didUpdateView(const BlocListener& /*old*/) override { follow(); }
    ViewRef build(BuildContext& /*context*/) override { return this->view().child; }

   private:
    void follow() {
      follower_.attach(this->view().bloc, this->context(), [this](const S& previous, const S& next) {
        if (!this->mounted()) return;
        const auto& when = this->view().listenWhen;
        if (!when || when(previous, next)) this->view().listener(this->context(), next);
      });
    }
    detail::BlocFollower<B> follower_;
  };
};

template <class B>
struct BlocConsumerOptions {
  using S = BlocStateOf<B>;
  std::function<void(BuildContext&, const S&)> listener{};
  std::function<ViewRef(BuildContext&, const S&)> builder{};
  std::function<bool(const S&, const S&)> listenWhen{};
  std::function<bool(const S&, const S&)> buildWhen{};
  B* bloc = nullptr;
  Key key{};
};

// A listener and a builder on one bloc.
template <class B>
class BlocConsumer final : public StatelessView {
 public:
  explicit BlocConsumer(BlocConsumerOptions<B> options) : options(std::move(options)) { key = this->options.key; }
  BlocConsumerOptions<B> options;

  ViewRef build(BuildContext& /*context*/) const override {
    return BlocListener<B>(options.listener, BlocBuilder<B>(options.builder, {.buildWhen = options.buildWhen, .bloc = options.bloc}),
                           {.listenWhen = options.listenWhen, .bloc = options.bloc});
  }
};

}  // namespace engine

// The builder and listener of one bloc type compiled once, in the bloc's own .cpp, instead of in
// every screen that follows it: ENGINE_BLOC_VIEWS_EXTERN(app::FooBloc) at global scope after the
// bloc's class, ENGINE_BLOC_VIEWS_INSTANTIATE(app::FooBloc) in its .cpp.
#define ENGINE_BLOC_VIEWS_TEMPLATES_(kw, B)            \
  kw template class engine::detail::BlocFollower<B>; \
  kw template class engine::BlocBuilder<B>;          \
  kw template class engine::BlocListener<B>;         \
  kw template class engine::BlocConsumer<B>
#define ENGINE_BLOC_VIEWS_EXTERN(B) ENGINE_BLOC_VIEWS_TEMPLATES_(extern, B)
#define ENGINE_BLOC_VIEWS_INSTANTIATE(B) ENGINE_BLOC_VIEWS_TEMPLATES_(, B)
