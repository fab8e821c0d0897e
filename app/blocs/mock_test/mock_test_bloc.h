#pragma once

#include <string>
#include <variant>

#include "engine/bloc/bloc.h"
#include "engine/views/bloc_builder.h"
#include "engine/views/provider.h"

namespace app {

struct LoadMockTest {
  bool operator==(const LoadMockTest&) const = default;
};
using MockTestEvent = std::variant<LoadMockTest>;

struct MockTestInitial {
  bool operator==(const MockTestInitial&) const = default;
};
struct MockTestLoading {
  bool operator==(const MockTestLoading&) const = default;
};
struct MockTestError {
  std::string message;
  bool operator==(const MockTestError&) const = default;
};
using MockTestState = std::variant<MockTestInitial, MockTestLoading, MockTestError>;

// Provided app-wide for the purchase card's screens; nothing sends it work, and a load has
// nothing to fetch, so it ends in its error.
class MockTestBloc : public engine::Bloc<MockTestEvent, MockTestState> {
 public:
  MockTestBloc();
};

}  // namespace app

ENGINE_BLOC_EXTERN(app::MockTestEvent, app::MockTestState);
ENGINE_BLOC_PROVIDER_EXTERN(app::MockTestBloc);
ENGINE_BLOC_VIEWS_EXTERN(app::MockTestBloc);
