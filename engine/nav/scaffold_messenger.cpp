#include "engine/nav/scaffold_messenger.h"

#include <stdexcept>

namespace engine {

std::unique_ptr<StateBase> ScaffoldMessenger::createState() const { return std::make_unique<ScaffoldMessengerState>(); }

ScaffoldMessengerState& ScaffoldMessenger::of(BuildContext& context) {
  if (auto* own = dynamic_cast<ScaffoldMessengerState*>(context.ownState())) return *own;
  if (auto* state = context.findAncestorStateOfType<ScaffoldMessengerState>()) return *state;
  throw std::logic_error("ScaffoldMessenger::of called from " + context.view().typeName() + ", which has no ScaffoldMessenger above it");
}

void ScaffoldMessengerState::showSnackBar(SnackBar snackBar) {
  const bool idle = queue_.empty();
  setState([&] { queue_.push_back(std::move(snackBar)); });
  if (idle) showNext();
}

void ScaffoldMessengerState::showNext() {
  if (queue_.empty()) {
    timer_.cancel();
    return;
  }
  timer_ = Timer::oneShot(queue_.front().duration, guarded([this] { hideCurrentSnackBar(); }));
}

void ScaffoldMessengerState::hideCurrentSnackBar() {
  if (queue_.empty()) return;
  setState([&] { queue_.pop_front(); });
  showNext();
}

void ScaffoldMessengerState::clearSnackBars() {
  setState([&] { queue_.clear(); });
  timer_.cancel();
}

ViewRef ScaffoldMessengerState::build(BuildContext&) {
  return MessengerLayout({.child = view().child, .snackBar = queue_.empty() ? ViewRef() : ViewRef(queue_.front())});
}

}  // namespace engine
