#pragma once

#include <deque>

#include "engine/core/timer.h"
#include "engine/views/stateful_view.h"
#include "engine/widgets/overlays.h"

namespace engine {

struct ScaffoldMessengerOptions {
  Key key{};  // a GlobalKey<ScaffoldMessengerState> shows messages without a context
  ViewRef child{};
};

// Shows snack bars above everything under it, one at a time. It sits above the navigator, so a
// message outlives the screen that showed it ("close the screen, then show the message").
class ScaffoldMessenger final : public StatefulView, public ScaffoldMessengerOptions {
 public:
  explicit ScaffoldMessenger(ScaffoldMessengerOptions options) : ScaffoldMessengerOptions(std::move(options)) {
    View::key = ScaffoldMessengerOptions::key;
  }
  std::unique_ptr<StateBase> createState() const override;
  static class ScaffoldMessengerState& of(BuildContext& context);
};

class ScaffoldMessengerState final : public State<ScaffoldMessenger> {
 public:
  // Queues `snackBar` (a SnackBar view); it shows for its duration after the ones before it.
  void showSnackBar(SnackBar snackBar);
  void hideCurrentSnackBar();
  void removeCurrentSnackBar() { hideCurrentSnackBar(); }
  void clearSnackBars();
  const SnackBar* currentSnackBar() const { return queue_.empty() ? nullptr : &queue_.front(); }

  ViewRef build(BuildContext& context) override;

 private:
  void showNext();
  std::deque<SnackBar> queue_;
  Timer timer_;
};

// The messenger's layout: slots child and the current snack bar.
struct MessengerLayoutOptions {
  Key key{};
  ViewRef child{};
  ViewRef snackBar{};
};
class MessengerLayout final : public PrimitiveOf<MessengerLayoutOptions> {
 public:
  using PrimitiveOf::PrimitiveOf;
  Views childSlots() const override { return {child, snackBar}; }
};

}  // namespace engine
