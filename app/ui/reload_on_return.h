#pragma once

#include <functional>
#include <memory>

#include "engine/views/stateful_view.h"

namespace app {

struct ReloadOnReturnOptions {
  // Asks for the list again, as the screen does when it opens.
  std::function<void()> reload{};
  // What the failed list shows meanwhile (its error text).
  engine::ViewRef child{};
};

// Where a list shows its failure: the list loads again when the student comes back to it (its
// screen is uncovered, its page or tab is shown again) or when the connection returns, so that
// a back-end that was down for a moment leaves no screen stuck on its error.
class ReloadOnReturn final : public engine::StatefulView, public ReloadOnReturnOptions {
 public:
  explicit ReloadOnReturn(ReloadOnReturnOptions options) : ReloadOnReturnOptions(std::move(options)) {}
  std::unique_ptr<engine::StateBase> createState() const override;
};

// `error` in a ReloadOnReturn, or `error` alone when there is nothing to reload.
engine::ViewRef reloadOnReturn(engine::ViewRef error, std::function<void()> reload);

}  // namespace app
