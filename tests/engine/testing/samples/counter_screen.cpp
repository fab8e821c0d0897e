/*
 * Turns button taps into a changed count: a tap adds an event to the bloc, its handler emits a
 * state one higher or lower, and the BlocBuilder redraws the text from that state. The page keeps
 * no count of its own, and the count may go below zero.
 */
#include "counter_screen.h"

#include <string>

#include "engine/views/bloc_builder.h"
#include "engine/widgets/widgets.h"

using namespace engine;

namespace samples {

CounterBloc::CounterBloc() : Bloc(CounterState{}) {
  on<Increment>([this](Increment, Emitter<CounterState>& emit) -> Future<void> {
    emit({state().count + 1});
    co_return;
  });
  on<Decrement>([this](Decrement, Emitter<CounterState>& emit) -> Future<void> {
    emit({state().count - 1});
    co_return;
  });
}

ViewRef CounterPage::build(BuildContext& context) const {
  // The button callbacks keep a reference to this bloc, so it has to outlive them.
  auto& bloc = context.read<CounterBloc>();
  return Scaffold({
      .appBar = AppBar({.title = Text("Counter")}),
      .body = Center(BlocBuilder<CounterBloc>([](BuildContext&, const CounterState& state) -> ViewRef {
        return Text("Count: " + std::to_string(state.count));
      })),
      .floatingActionButton = Row({.children = {
                                       IconButton({.onPressed = [&bloc] { bloc.add(Decrement{}); }, .child = Icon(Icons::remove)}),
                                       IconButton({.onPressed = [&bloc] { bloc.add(Increment{}); }, .child = Icon(Icons::add)}),
                                   }}),
  });
}

}  // namespace samples
