/*
 * Connects callbacks, notifiers, futures and streams to the view tree through builder functions.
 * The views hold only configuration; the listening states subscribe in initState, and again in
 * didUpdateView when the notifier or restart key differs. For futures and streams, results replace
 * a stored snapshot inside setState, and build hands that snapshot to the current view's builder.
 * ValueListenableBuilder stores no value and reads its notifier at build time.
 */
#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <optional>

#include "engine/core/future.h"
#include "engine/core/stream.h"
#include "engine/views/change_notifier.h"
#include "engine/views/stateful_view.h"

namespace engine {

using SetStateFn = std::function<void(const std::function<void()>&)>;

// A scope with its own setState (stateful content of a dialog or a sheet).
class StatefulBuilder final : public StatefulView {
 public:
  explicit StatefulBuilder(std::function<ViewRef(BuildContext&, const SetStateFn&)> builder) : builder(std::move(builder)) {}
  std::function<ViewRef(BuildContext&, const SetStateFn&)> builder;
  std::unique_ptr<StateBase> createState() const override;
};

// Rebuilds whenever the notifier changes.
template <class T>
class ValueListenableBuilder final : public StatefulView {
 public:
  ValueListenableBuilder(ValueNotifier<T>& notifier, std::function<ViewRef(BuildContext&, const T&)> builder)
      : notifier(&notifier), builder(std::move(builder)) {}
  // Not owned: the notifier must outlive the builds that read it.
  ValueNotifier<T>* notifier;
  std::function<ViewRef(BuildContext&, const T&)> builder;

  std::unique_ptr<StateBase> createState() const override { return std::make_unique<Listening>(); }

 private:
  class Listening final : public State<ValueListenableBuilder> {
   public:
    void initState() override { follow(); }
    void didUpdateView(const ValueListenableBuilder& old) override {
      // Compares addresses, so a rebuild with the same notifier keeps the existing listener.
      if (old.notifier != this->view().notifier) follow();
    }
    ViewRef build(BuildContext& context) override { return this->view().builder(context, this->view().notifier->value()); }

   private:
    // The callback carries no value because build reads the notifier itself. Assigning the handle
    // replaces the one for the previous notifier.
    void follow() { handle_ = this->view().notifier->addListener(this->guarded([this] { this->setState(); })); }
    ListenerHandle handle_;
  };
};

enum class ConnectionState { none, waiting, active, done };

// What a future or stream has given so far.
template <class T>
struct AsyncSnapshot {
  // Progress is separate from content: while waiting, data may already hold the initial value, so
  // hasData() does not prove that the source has delivered.
  ConnectionState connectionState = ConnectionState::none;
  std::optional<T> data{};
  std::exception_ptr error{};

  bool hasData() const { return data.has_value(); }
  bool hasError() const { return error != nullptr; }
};

// Starts `start()` once (and again when `restartKey` changes) and builds from its progress.
template <class T>
class FutureBuilder final : public StatefulView {
 public:
  struct Options {
    Key key{};
    // Called by the state, not by build. A new function that arrives with an unchanged restartKey
    // is not called.
    std::function<Future<T>()> start{};
    std::function<ViewRef(BuildContext&, const AsyncSnapshot<T>&)> builder{};
    std::optional<T> initialData{};
    Key restartKey{};
  };
  // The parameter has been moved from by now, so the key is read from the member; this-> selects
  // it over the parameter of the same name.
  explicit FutureBuilder(Options options) : options(std::move(options)) { key = this->options.key; }
  Options options;

  std::unique_ptr<StateBase> createState() const override { return std::make_unique<Waiting>(); }

 private:
  class Waiting final : public State<FutureBuilder> {
   public:
    void initState() override { start(); }
    void didUpdateView(const FutureBuilder& old) override {
      if (!(old.options.restartKey == this->view().options.restartKey)) start();
    }
    ViewRef build(BuildContext& context) override { return this->view().options.builder(context, snapshot_); }

   private:
    void start() {
      // Numbers the attempt so that late results can be told apart: if a restart raises run_ from
      // 1 to 2, the first future's callbacks still carry 1 and are dropped.
      const int run = ++run_;
      // Assigned without setState, since this runs from initState and didUpdateView. A restart
      // discards the earlier result and goes back to the initial data.
      snapshot_ = {ConnectionState::waiting, this->view().options.initialData, nullptr};
      if (!this->view().options.start) {
        // Without a start function there is nothing to wait for, but the initial data stays in the
        // snapshot.
        snapshot_.connectionState = ConnectionState::none;
        return;
      }
      this->view().options.start().then(
          this->guarded([this, run](auto value) {
            if (run != run_) return;
            this->setState([&] { snapshot_ = {ConnectionState::done, std::move(value), nullptr}; });
          }),
          this->guarded([this, run](std::exception_ptr error) {
            if (run != run_) return;
            // A failure drops the initial data as well, so the builder does not see it next to the
            // error.
            this->setState([&] { snapshot_ = {ConnectionState::done, std::nullopt, error}; });
          }));
    }
    AsyncSnapshot<T> snapshot_;
    int run_ = 0;
  };
};

// Builds from the latest event of a stream.
template <class T>
class StreamBuilder final : public StatefulView {
 public:
  struct Options {
    Key key{};
    Stream<T> stream{};
    std::function<ViewRef(BuildContext&, const AsyncSnapshot<T>&)> builder{};
    std::optional<T> initialData{};
    Key restartKey{};  // listen afresh when this changes
  };
  explicit StreamBuilder(Options options) : options(std::move(options)) { key = this->options.key; }
  Options options;

  std::unique_ptr<StateBase> createState() const override { return std::make_unique<Listening>(); }

 private:
  class Listening final : public State<StreamBuilder> {
   public:
    void initState() override { follow(); }
    void didUpdateView(const StreamBuilder& old) override {
      // A different stream under the same restartKey is not picked up; the current subscription
      // goes on.
      if (!(old.options.restartKey == this->view().options.restartKey)) follow();
    }
    ViewRef build(BuildContext& context) override { return this->view().options.builder(context, snapshot_); }

   private:
    void follow() {
      snapshot_ = {ConnectionState::waiting, this->view().options.initialData, nullptr};
      if (!this->view().options.stream.valid()) {
        snapshot_.connectionState = ConnectionState::none;
        // Overwrites the subscription to the previous stream, which this state no longer follows.
        subscription_ = {};
        return;
      }
      // Values and errors each build a fresh snapshot, so a value clears an earlier error and an
      // error clears earlier data. Closing changes only the connection state, so the last value or
      // error remains.
      subscription_ = this->view().options.stream.listen(
          [this](const T& value) { this->setState([&] { snapshot_ = {ConnectionState::active, value, nullptr}; }); },
          [this](std::exception_ptr error) {
            this->setState([&] { snapshot_ = {ConnectionState::active, std::nullopt, error}; });
          },
          [this] { this->setState([&] { snapshot_.connectionState = ConnectionState::done; }); });
    }
    AsyncSnapshot<T> snapshot_;
    StreamSubscription subscription_;
  };
};

}  // namespace engine
