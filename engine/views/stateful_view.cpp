#include "engine/views/stateful_view.h"

#include <exception>
#include <stdexcept>

#include "engine/views/build_owner.h"
#include "engine/views/errors.h"
#include "engine/views/stateless_view.h"

namespace engine {

std::unique_ptr<Element> StatelessView::createElement() const { return std::make_unique<StatelessElement>(); }
std::unique_ptr<Element> StatefulView::createElement() const { return std::make_unique<StatefulElement>(); }

BuildContext& StateBase::context() const {
  if (!element_) throw std::logic_error("the state is not mounted");
  return *element_;
}

void StateBase::setState(const std::function<void()>& change) {
  if (!mounted()) return;
  if (change) change();
  element_->markNeedsBuild();
}

void StateBase::addPostFrameCallback(std::function<void()> callback) {
  if (!mounted()) return;
  context().owner().addPostFrameCallback(guarded(std::move(callback)));
}

namespace {

// Runs a state's lifecycle hook; what it throws is reported instead of breaking the frame.
template <class F>
void runHook(const Element& element, const char* what, F&& hook) {
  try {
    hook();
  } catch (...) {
    reportFrameworkError({std::current_exception(), describeException(std::current_exception()),
                          std::string(what) + " of " + element.view().typeName()});
  }
}

// Stands in for a state its view could not make: each build fails with that error, so the
// error shows in the view's place as a failing build does, and the tree around stays whole.
class UnmadeState final : public StateBase {
 public:
  explicit UnmadeState(std::exception_ptr error) : error_(std::move(error)) {}
  ViewRef build(BuildContext&) override { std::rethrow_exception(error_); }

 private:
  std::exception_ptr error_;
};

}  // namespace

void StatefulElement::firstBuild() {
  try {
    state_ = static_cast<const StatefulView&>(view()).createState();
  } catch (...) {
    state_ = std::make_unique<UnmadeState>(std::current_exception());
  }
  state_->element_ = this;
  state_->view_ = viewRef();
  try {
    state_->initState();
    state_->didChangeDependencies();
  } catch (...) {
    // A state that could not set itself up (a provider it reads is missing) is never built: it
    // goes as an unmade one does, and each build shows the error in the view's place.
    state_->lifetime.end();
    state_->element_ = nullptr;
    state_ = std::make_unique<UnmadeState>(std::current_exception());
    state_->element_ = this;
    state_->view_ = viewRef();
  }
}

void StatefulElement::update(const ViewRef& next) {
  const ViewRef old = viewRef();
  Element::update(next);
  state_->view_ = next;
  runHook(*this, "didUpdateView", [&] { state_->didUpdateViewBase(*old); });
  markDirtyForUpdate();
  rebuild();
}

void StatefulElement::didChangeDependencies() {
  dependenciesChanged_ = true;
  markNeedsBuild();
}

void StatefulElement::performRebuild() {
  if (dependenciesChanged_) {
    dependenciesChanged_ = false;
    runHook(*this, "didChangeDependencies", [&] { state_->didChangeDependencies(); });
  }
  ComponentElement::performRebuild();
}

void StatefulElement::deactivate() {
  runHook(*this, "deactivate", [&] { state_->deactivate(); });
  ComponentElement::deactivate();
}

void StatefulElement::unmount() {
  runHook(*this, "dispose", [&] { state_->dispose(); });
  state_->lifetime.end();
  state_->element_ = nullptr;
  ComponentElement::unmount();
}

}  // namespace engine
