/*
 * Gives the view tests two instruments: a view that logs its lifecycle calls and a parent that
 * builds whatever the test's function returns for the current generation. A test mounts a Host,
 * calls next() on its state and pumps a frame, then reads the Log. The log belongs to the test and
 * must outlive the tree, since disposal writes to it as well.
 */
#pragma once

#include <functional>
#include <string>

#include "engine/views/global_key.h"
#include "engine/views/stateful_view.h"
#include "engine/widgets/content.h"

// Views that record what the tree does to them, shared by the view tests.
namespace probe {

struct Log {
  int inits = 0;
  int disposes = 0;
  int builds = 0;
  int updates = 0;
  int dependencyChanges = 0;
};

// Shows "label:count"; its state counts taps that the test adds directly.
class Probe : public engine::StatefulView {
 public:
  // The parameter hides the inherited member of the same name, hence this->key.
  Probe(std::string label, Log* log, engine::Key key = {}) : label(std::move(label)), log(log) { this->key = std::move(key); }
  std::string label;
  Log* log;
  std::unique_ptr<engine::StateBase> createState() const override;
};

class ProbeState : public engine::State<Probe> {
 public:
  void initState() override { ++view().log->inits; }
  void didChangeDependencies() override { ++view().log->dependencyChanges; }
  // Runs when a rebuilt parent passes a new Probe to this state; a rebuild from the state's own
  // setState is not counted here.
  void didUpdateView(const Probe&) override { ++view().log->updates; }
  void dispose() override { ++view().log->disposes; }
  engine::ViewRef build(engine::BuildContext&) override {
    ++view().log->builds;
    return engine::Text(view().label + ":" + std::to_string(count));
  }
  // Public so that tests can set it. A direct change asks for no frame, whereas one made through
  // setState does.
  int count = 0;
};

// Defined after ProbeState because make_unique needs the complete type, and inline because several
// test files include this header.
inline std::unique_ptr<engine::StateBase> Probe::createState() const { return std::make_unique<ProbeState>(); }

// A parent the test rebuilds: `make(generation)` is its build.
class Host : public engine::StatefulView {
 public:
  explicit Host(std::function<engine::ViewRef(int)> make, engine::Key key = {}) : make(std::move(make)) { this->key = std::move(key); }
  std::function<engine::ViewRef(int)> make;
  std::unique_ptr<engine::StateBase> createState() const override;
};

class HostState : public engine::State<Host> {
 public:
  void next() { setState([&] { ++generation; }); }
  // Calls the function of the current view, so a Host that replaces this one brings its own make
  // along.
  engine::ViewRef build(engine::BuildContext&) override { return view().make(generation); }
  int generation = 0;
};

inline std::unique_ptr<engine::StateBase> Host::createState() const { return std::make_unique<HostState>(); }

}  // namespace probe
