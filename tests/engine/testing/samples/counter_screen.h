#pragma once

#include <variant>

#include "engine/bloc/bloc.h"
#include "engine/views/stateless_view.h"

namespace samples {

struct Increment {};
struct Decrement {};
using CounterEvent = std::variant<Increment, Decrement>;

struct CounterState {
  int count = 0;
  bool operator==(const CounterState&) const = default;
};

class CounterBloc : public engine::Bloc<CounterEvent, CounterState> {
 public:
  CounterBloc();
};

// A page that shows the count of the CounterBloc above it, with buttons to change it.
class CounterPage : public engine::StatelessView {
 public:
  engine::ViewRef build(engine::BuildContext& context) const override;
};

}  // namespace samples
