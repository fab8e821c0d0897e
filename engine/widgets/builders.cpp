/*
 * Gives StatefulBuilder a state that passes the view's builder a guarded setState, so the content
 * can ask for this scope to rebuild.
 */
#include "engine/widgets/builders.h"

namespace engine {

namespace {

class StatefulBuilderState final : public State<StatefulBuilder> {
 public:
  ViewRef build(BuildContext& context) override {
    return view().builder(context, guarded([this](const std::function<void()>& change) { setState(change); }));
  }
};

}  // namespace

std::unique_ptr<StateBase> StatefulBuilder::createState() const { return std::make_unique<StatefulBuilderState>(); }

}  // namespace engine
