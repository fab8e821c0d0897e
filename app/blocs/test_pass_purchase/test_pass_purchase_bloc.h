#pragma once

#include <string>
#include <variant>

#include "app/models/payments/test_pass_data.h"
#include "engine/bloc/bloc.h"
#include "engine/views/bloc_builder.h"
#include "engine/views/provider.h"

namespace app {

struct LoadTestPassPurchase {
  bool operator==(const LoadTestPassPurchase&) const = default;
};
struct ReloadTestPassPurchase {
  bool operator==(const ReloadTestPassPurchase&) const = default;
};
using TestPassPurchaseEvent = std::variant<LoadTestPassPurchase, ReloadTestPassPurchase>;

struct TestPassInitial {
  bool operator==(const TestPassInitial&) const = default;
};
struct TestPassLoading {
  bool operator==(const TestPassLoading&) const = default;
};
struct TestPassPurchaseLoaded {
  models::TestPassData pass;
  bool operator==(const TestPassPurchaseLoaded&) const = default;
};
struct TestPassNoData {
  bool operator==(const TestPassNoData&) const = default;
};
struct TestPassError {
  std::string message;
  bool operator==(const TestPassError&) const = default;
};
using TestPassPurchaseState = std::variant<TestPassInitial, TestPassLoading, TestPassPurchaseLoaded, TestPassNoData, TestPassError>;

// The test pass on offer: the one the home stored (load) or a fresh one from the test-pass
// service (reload, not stored). Both need the stored configuration.
class TestPassPurchaseBloc : public engine::Bloc<TestPassPurchaseEvent, TestPassPurchaseState> {
 public:
  TestPassPurchaseBloc();
};

}  // namespace app

ENGINE_BLOC_EXTERN(app::TestPassPurchaseEvent, app::TestPassPurchaseState);
ENGINE_BLOC_PROVIDER_EXTERN(app::TestPassPurchaseBloc);
ENGINE_BLOC_VIEWS_EXTERN(app::TestPassPurchaseBloc);
