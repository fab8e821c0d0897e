#pragma once

#include <concepts>
#include <exception>
#include <functional>

#include "engine/core/future.h"
#include "engine/core/lifetime.h"
#include "engine/core/stream.h"

namespace engine {

// Where bloc errors go when a bloc does not handle them itself (the app forwards them to the
// crash reporter). The default treats them as uncaught errors.
using BlocErrorHook = std::function<void(std::exception_ptr)>;
void setBlocErrorHook(BlocErrorHook hook);
void reportBlocError(std::exception_ptr error);

// What blocs and cubits share: the current state, the stream of later states, closing.
template <class State>
class BlocBase {
 public:
  explicit BlocBase(State initial) : state_(std::move(initial)) {}
  virtual ~BlocBase() { closeBase(); }
  BlocBase(const BlocBase&) = delete;
  BlocBase& operator=(const BlocBase&) = delete;

  const State& state() const { return state_; }
  // Broadcast: listeners see the states emitted after they subscribe, delivered from the loop.
  Stream<State> stream() const { return states_.stream(); }
  bool isClosed() const { return closed_; }

 protected:
  // A state equal to the current one is not emitted (after the first emission).
  void emitState(State next) {
    if (closed_) return;
    if constexpr (std::equality_comparable<State>) {
      if (emitted_ && next == state_) return;
    }
    onChange(state_, next);
    state_ = std::move(next);
    emitted_ = true;
    states_.add(state_);
  }

  virtual void onChange(const State& /*current*/, const State& /*next*/) {}
  virtual void onError(std::exception_ptr error) { reportBlocError(error); }

  void closeBase() {
    if (closed_) return;
    closed_ = true;
    lifetime_.end();
    states_.close();
  }

  // Coroutines and callbacks of this bloc are tied to it: none resumes after close.
  Lifetime lifetime_;

 private:
  State state_;
  StreamController<State> states_ = StreamController<State>::broadcast();
  bool emitted_ = false;
  bool closed_ = false;
};

// A bloc without events: its methods emit states directly.
template <class State>
class Cubit : public BlocBase<State> {
 public:
  using BlocBase<State>::BlocBase;

  void emit(State next) { this->emitState(std::move(next)); }
  void close() { this->closeBase(); }
};

}  // namespace engine

// The machinery of one state type (the bloc's base, its stream) compiled once, in the bloc's
// own .cpp, instead of in every file that makes, provides or follows the bloc. In the header,
// at global scope after the class: ENGINE_CUBIT_EXTERN(app::FooState); in the .cpp:
// ENGINE_CUBIT_INSTANTIATE(app::FooState). Blocs use ENGINE_BLOC_EXTERN (engine/bloc/bloc.h).
#define ENGINE_STATE_TEMPLATES_(kw, State)             \
  kw template class engine::detail::StreamCore<State>; \
  kw template class engine::Stream<State>;             \
  kw template class engine::StreamController<State>;   \
  kw template class engine::BlocBase<State>
#define ENGINE_CUBIT_EXTERN(State)             \
  extern template class engine::Cubit<State>; \
  ENGINE_STATE_TEMPLATES_(extern, State)
#define ENGINE_CUBIT_INSTANTIATE(State) \
  template class engine::Cubit<State>;  \
  ENGINE_STATE_TEMPLATES_(, State)
