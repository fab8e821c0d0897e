#pragma once

#include <functional>
#include <memory>
#include <type_traits>
#include <typeindex>
#include <utility>

#include "engine/core/stream.h"
#include "engine/views/inherited_view.h"
#include "engine/views/stateless_view.h"

namespace engine {

// A view that hands one object down the tree, found by its type (`context.read<T>()`).
class ProviderBase : public InheritedView {
 public:
  // The same provider around another child (how MultiBlocProvider nests its list).
  virtual ViewRef withChild(ViewRef child) const = 0;
  // The provided object does not change with the view; the element keeps it.
  bool updateShouldNotify(const InheritedView& /*old*/) const override { return false; }
};

template <class T>
class ProviderElement;

// The object is made by `create` on the first lookup (or at once when not lazy), kept while the
// provider is in the tree, and released (a bloc closed) when it goes. `existing` hands down an
// object someone else owns.
template <class T>
class ProviderView : public ProviderBase {
 public:
  using Create = std::function<std::shared_ptr<T>(BuildContext&)>;

  Create create;
  T* existing = nullptr;
  bool lazy = true;

  std::type_index providedType() const override { return typeid(T); }
  std::unique_ptr<Element> createElement() const override { return std::make_unique<ProviderElement<T>>(); }
  // Blocs are closed when their provider goes; repositories are only released.
  virtual bool closesOnDispose() const = 0;
};

template <class T>
concept HasStateStream = requires(const T& t) { t.stream().listen([](const auto&) {}); };

template <class T>
class ProviderElement final : public InheritedElement {
 public:
  void* provided() override {
    const auto& provider = static_cast<const ProviderView<T>&>(view());
    if (provider.existing) return provider.existing;
    if (!instance_ && provider.create) instance_ = provider.create(*this);
    return instance_.get();
  }

 protected:
  void mount(Element* parent, BuildOwner& owner) override {
    InheritedElement::mount(parent, owner);
    if (!static_cast<const ProviderView<T>&>(view()).lazy) provided();
  }

  // Whoever watches the object rebuilds on each new state of a bloc.
  void onFirstDependent() override {
    if constexpr (HasStateStream<T>) {
      if (auto* object = static_cast<T*>(provided()))
        follow_ = object->stream().listen([this](const auto&) { notifyDependents(); });
    }
  }

  void unmount() override {
    follow_.cancel();
    if (instance_ && static_cast<const ProviderView<T>&>(view()).closesOnDispose()) {
      if constexpr (requires(T& t) { t.close(); }) instance_->close();
    }
    instance_.reset();
    InheritedElement::unmount();
  }

 private:
  std::shared_ptr<T> instance_;
  StreamSubscription follow_;
};

template <class T>
struct ProviderOptions {
  Key key{};
  typename ProviderView<T>::Create create{};
  bool lazy = true;
  ViewRef child{};
};

template <class Self, class T>
class ProviderOf : public ProviderView<T> {
 public:
  explicit ProviderOf(ProviderOptions<T> options) {
    this->key = std::move(options.key);
    this->create = std::move(options.create);
    this->lazy = options.lazy;
    this->child = std::move(options.child);
  }
  // Hands down an object owned elsewhere; it is not closed here.
  static Self value(T& object, ViewRef child = nullptr) {
    Self provider(ProviderOptions<T>{.child = std::move(child)});
    provider.existing = &object;
    return provider;
  }
  ViewRef withChild(ViewRef child) const override {
    Self copy = static_cast<const Self&>(*this);
    copy.child = std::move(child);
    return copy;
  }
};

// Provides a bloc or cubit: `BlocProvider<CounterBloc>({.create = [](auto&) { return
// std::make_shared<CounterBloc>(); }, .child = ...})`. Closed when the provider goes.
template <class B>
class BlocProvider final : public ProviderOf<BlocProvider<B>, B> {
 public:
  using ProviderOf<BlocProvider<B>, B>::ProviderOf;
  bool closesOnDispose() const override { return true; }
};

// Provides any other object (a repository, a helper) by type.
template <class T>
class RepositoryProvider final : public ProviderOf<RepositoryProvider<T>, T> {
 public:
  using ProviderOf<RepositoryProvider<T>, T>::ProviderOf;
  bool closesOnDispose() const override { return false; }
};

struct MultiProviderOptions {
  Key key{};
  Views providers{};
  ViewRef child{};
};

// A list of providers without the nesting: the first is outermost, so later ones may read
// earlier ones in their create.
class MultiBlocProvider final : public StatelessView {
 public:
  explicit MultiBlocProvider(MultiProviderOptions options)
      : providers(std::move(options.providers)), child(std::move(options.child)) {
    key = std::move(options.key);
  }
  Views providers;
  ViewRef child;
  ViewRef build(BuildContext& context) const override;
};

using MultiRepositoryProvider = MultiBlocProvider;

}  // namespace engine

// The provider of one bloc type compiled once, in the bloc's own .cpp, instead of in every
// screen and test that provides or reads it: ENGINE_BLOC_PROVIDER_EXTERN(app::FooBloc) at global
// scope after the bloc's class, ENGINE_BLOC_PROVIDER_INSTANTIATE(app::FooBloc) in its .cpp.
#define ENGINE_BLOC_PROVIDER_TEMPLATES_(kw, B)                    \
  kw template class engine::ProviderView<B>;                      \
  kw template class engine::ProviderElement<B>;                   \
  kw template class engine::ProviderOf<engine::BlocProvider<B>, B>; \
  kw template class engine::BlocProvider<B>
#define ENGINE_BLOC_PROVIDER_EXTERN(B) ENGINE_BLOC_PROVIDER_TEMPLATES_(extern, B)
#define ENGINE_BLOC_PROVIDER_INSTANTIATE(B) ENGINE_BLOC_PROVIDER_TEMPLATES_(, B)
