/*
 * Runs a first-in, first-out queue of snack bars whose front entry is the one on screen, timed by
 * a single one-shot timer. A bar that enters an empty queue starts the timer; when it fires, the
 * front is dropped and the timer is set for the next bar. Each change to the queue goes through
 * setState, so that build lays out the new front.
 */
#include "engine/nav/scaffold_messenger.h"

#include <stdexcept>

#include "engine/views/contrast.h"
#include "engine/views/theme.h"

namespace engine {

std::unique_ptr<StateBase> ScaffoldMessenger::createState() const { return std::make_unique<ScaffoldMessengerState>(); }

ScaffoldMessengerState& ScaffoldMessenger::of(BuildContext& context) {
  if (auto* own = dynamic_cast<ScaffoldMessengerState*>(context.ownState())) return *own;
  if (auto* state = context.findAncestorStateOfType<ScaffoldMessengerState>()) return *state;
  throw std::logic_error("ScaffoldMessenger::of called from " + context.view().typeName() + ", which has no ScaffoldMessenger above it");
}

void ScaffoldMessengerState::showSnackBar(SnackBar snackBar) {
  // Read before the push: a bar that joins a waiting queue must not restart the timer of the bar
  // now showing.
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
  // Also called when that was the last bar: showNext then cancels the timer.
  showNext();
}

void ScaffoldMessengerState::clearSnackBars() {
  setState([&] { queue_.clear(); });
  timer_.cancel();
}

ViewRef ScaffoldMessengerState::build(BuildContext& context) {
  if (queue_.empty()) return MessengerLayout({.child = view().child});
  // The message reads in the theme's body style, in a colour that stands out from the bar.
  const SnackBar& bar = queue_.front();
  TextStyle style = Theme::of(context).textTheme.bodyMedium;
  style.color = readableOn(bar.backgroundColor.value_or(SnackBar::defaultBackground));
  return MessengerLayout({.child = view().child, .snackBar = DefaultTextStyle(style, ViewRef(bar))});
}

}  // namespace engine
