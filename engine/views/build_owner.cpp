/*
 * Drives one element tree through frames. Elements marked dirty queue up here and request a frame,
 * which ticks animations, rebuilds the queue by depth, unmounts what was removed, runs post-frame
 * callbacks and hands the collected changes to the listener. Removal takes two steps: retire
 * deactivates a subtree at once but keeps it allocated, and finalize unmounts and frees it after
 * the builds, so raw pointers in the batch being built still point at live elements.
 */
#include "engine/views/build_owner.h"

#include <algorithm>

#include "engine/views/animation.h"
#include "engine/views/errors.h"
#include "engine/views/shown_watch.h"

namespace engine {

namespace {

// The tree's top: shows whatever setRoot gave it.
class RootView final : public View {
 public:
  explicit RootView(ViewRef child) : child(std::move(child)) {}
  ViewRef child;
  std::unique_ptr<Element> createElement() const override;
};

class RootElement final : public ComponentElement {
 protected:
  ViewRef build() override { return static_cast<const RootView&>(view()).child; }
};

std::unique_ptr<Element> RootView::createElement() const { return std::make_unique<RootElement>(); }

}  // namespace

BuildOwner::BuildOwner(EventLoop& loop) : loop_(loop) {
  std::weak_ptr<const void> alive = lifetime_.token();
  frameRequest_ = [this, alive] {
    // The posted task can outlive this owner, so it tests the token before it touches any member.
    loop_.post([this, alive] {
      if (!alive.expired() && needsFrame()) drawFrame();
    });
  };
}

BuildOwner::~BuildOwner() {
  // Ending the lifetime first makes requestFrame return early, so marks made during teardown ask
  // for no frame. Services go last because elements being unmounted may still use them.
  lifetime_.end();
  if (root_) {
    retire(std::move(root_));
    finalize();
  }
  services_.clear();
}

Element* BuildOwner::root() const {
  auto* root = static_cast<ComponentElement*>(root_.get());
  return root ? root->child() : nullptr;
}

void BuildOwner::setRoot(const ViewRef& view) {
  ViewRef rootView = RootView(view);
  inFrame_ = true;
  if (root_) {
    root_->update(rootView);
  } else {
    root_ = std::make_unique<RootElement>();
    // The view has to be in place before mount, which reads its key and then builds from it.
    root_->view_ = rootView;
    root_->mount(nullptr, *this);
  }
  buildDirty();
  finalize();
  inFrame_ = false;
}

void BuildOwner::scheduleBuildFor(Element& element) {
  // The flag keeps an element from being queued twice.
  if (element.inDirtyList_) return;
  element.inDirtyList_ = true;
  dirty_.push_back(&element);
  requestFrame();
}

void BuildOwner::removeFromDirty(Element& element) {
  std::erase(dirty_, &element);
  element.inDirtyList_ = false;
}

void BuildOwner::retire(ElementPtr element) {
  std::function<void(Element&)> deactivate = [&](Element& e) {
    // The state test skips parts of the subtree that were already deactivated.
    if (e.lifecycle_ == Element::Lifecycle::active) e.deactivate();
    e.visitChildren(deactivate);
  };
  deactivate(*element);
  retired_.push_back(std::move(element));
}

void BuildOwner::finalize() {
  // Children are disposed before their parents, as they were built after them.
  std::function<void(Element&)> unmount = [&](Element& e) {
    e.visitChildren(unmount);
    if (e.lifecycle_ != Element::Lifecycle::defunct) e.unmount();
  };
  while (!retired_.empty()) {
    // Taking the batch out lets an unmount retire further elements without disturbing this
    // iteration; the outer loop then picks them up.
    auto retired = std::move(retired_);
    retired_.clear();
    for (auto& element : retired) unmount(*element);
  }
}

void BuildOwner::buildDirty() {
  while (!dirty_.empty()) {
    auto dirty = std::move(dirty_);
    dirty_.clear();
    // Parents go first because their rebuild may update or retire a queued descendant, whose own
    // turn then finds nothing to do. Depths 3, 1, 2 run as 1, 2, 3. Elements marked meanwhile land
    // in dirty_ and form the next round.
    std::stable_sort(dirty.begin(), dirty.end(), [](Element* a, Element* b) { return a->depth() < b->depth(); });
    for (std::size_t i = 0; i < dirty.size(); ++i) {
      Element* element = dirty[i];
      // An earlier rebuild may have retired and then (in finalize) freed nothing yet; the
      // element is still alive here, only inactive.
      if (!element->inDirtyList_) continue;
      // Cleared before the rebuild, so that a mark made while building can queue the element
      // again.
      element->inDirtyList_ = false;
      element->rebuild();
    }
  }
}

bool BuildOwner::needsFrame() const { return !dirty_.empty() || hasActiveTickers() || !postFrame_.empty(); }

bool BuildOwner::hasActiveTickers() const {
  return std::any_of(tickers_.begin(), tickers_.end(), [](Ticker* t) { return t->isActive(); });
}

void BuildOwner::drawFrame() {
  frameRequested_ = false;
  inFrame_ = true;
  const TimePoint now = loop_.now();
  // Iterates over a copy because a tick may add or remove tickers; the lookup skips those removed
  // since the copy was made.
  for (Ticker* ticker : std::vector<Ticker*>(tickers_))
    if (std::find(tickers_.begin(), tickers_.end(), ticker) != tickers_.end()) ticker->tick(now);
  buildDirty();
  finalize();
  inFrame_ = false;
  // Callbacks added by a callback go into the emptied list and wait for the next frame.
  auto callbacks = std::move(postFrame_);
  postFrame_.clear();
  for (auto& callback : callbacks) callback();
  if (!changes_.empty()) service<ShownWatchers>().check();
  if (frameListener_ && !changes_.empty()) frameListener_(changes_);
  changes_ = {};
  // Requests made while inFrame_ was set were dropped, so running tickers need this one to get
  // their next tick.
  if (hasActiveTickers() || !dirty_.empty()) requestFrame();
}

void BuildOwner::setFrameRequestHandler(std::function<void()> handler) { frameRequest_ = std::move(handler); }

void BuildOwner::requestFrame() {
  if (frameRequested_ || inFrame_ || lifetime_.alive() == false) return;
  frameRequested_ = true;
  if (frameRequest_) frameRequest_();
}

void BuildOwner::addPostFrameCallback(std::function<void()> callback) {
  postFrame_.push_back(std::move(callback));
  requestFrame();
}

void BuildOwner::addTicker(Ticker& ticker) { tickers_.push_back(&ticker); }
void BuildOwner::removeTicker(Ticker& ticker) { std::erase(tickers_, &ticker); }
void BuildOwner::tickerStarted() { requestFrame(); }

}  // namespace engine
