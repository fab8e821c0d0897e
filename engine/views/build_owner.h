#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/event_loop.h"
#include "engine/core/lifetime.h"
#include "engine/views/element.h"

namespace engine {

class Ticker;

// What one frame changed, for a backend that mirrors the tree: elements created, elements
// whose view changed, and elements that went away (by id).
struct FrameChanges {
  std::vector<std::uint64_t> mounted;
  std::vector<std::uint64_t> updated;
  std::vector<std::uint64_t> unmounted;
  bool empty() const { return mounted.empty() && updated.empty() && unmounted.empty(); }
};

// Runs frames for one tree: rebuilds dirty elements (parents first), disposes removed ones,
// ticks animations and runs post-frame callbacks. Who draws frames decides when: a backend
// asks for one whenever `setFrameRequestHandler`'s callback fires; the tester pumps.
class BuildOwner {
 public:
  explicit BuildOwner(EventLoop& loop = EventLoop::current());
  ~BuildOwner();
  BuildOwner(const BuildOwner&) = delete;
  BuildOwner& operator=(const BuildOwner&) = delete;

  EventLoop& loop() const { return loop_; }

  // Shows `view` as the whole tree (replacing or updating what was there) and builds it now.
  void setRoot(const ViewRef& view);
  Element* root() const;

  // Builds what is dirty, ticks animations, then runs post-frame callbacks.
  void drawFrame();
  // Whether a frame would do something (dirty elements, running animations, callbacks).
  bool needsFrame() const;
  bool hasActiveTickers() const;

  // Called whenever a frame becomes needed. The default posts one to the loop.
  void setFrameRequestHandler(std::function<void()> handler);
  void addPostFrameCallback(std::function<void()> callback);

  using FrameListener = std::function<void(const FrameChanges&)>;
  void setFrameListener(FrameListener listener) { frameListener_ = std::move(listener); }

  // One shared object of type T per tree (focus manager, lifecycle), made on first use.
  template <class T>
  T& service() {
    auto& slot = services_[typeid(T)];
    if (!slot) slot = std::make_shared<T>(*this);
    return *static_cast<T*>(slot.get());
  }

  // The element tree's bookkeeping; used by Element.
  void scheduleBuildFor(Element& element);
  void removeFromDirty(Element& element);
  void retire(ElementPtr element);
  std::uint64_t nextElementId() { return nextId_++; }
  void noteMounted(const Element& e) { changes_.mounted.push_back(e.id()); }
  void noteUpdated(const Element& e) { changes_.updated.push_back(e.id()); }
  void noteUnmounted(const Element& e) { changes_.unmounted.push_back(e.id()); }

  void addTicker(Ticker& ticker);
  void removeTicker(Ticker& ticker);
  void tickerStarted();

 private:
  void buildDirty();
  void finalize();
  void requestFrame();

  EventLoop& loop_;
  ElementPtr root_;
  std::vector<Element*> dirty_;
  std::vector<ElementPtr> retired_;
  std::vector<std::function<void()>> postFrame_;
  std::vector<Ticker*> tickers_;
  std::unordered_map<std::type_index, std::shared_ptr<void>> services_;
  std::function<void()> frameRequest_;
  FrameListener frameListener_;
  FrameChanges changes_;
  std::uint64_t nextId_ = 1;
  bool frameRequested_ = false;
  bool inFrame_ = false;
  Lifetime lifetime_;
};

}  // namespace engine
