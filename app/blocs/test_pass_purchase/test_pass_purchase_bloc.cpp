/*
 * Answers both of its events with one sequence: loading, a check that a configuration is stored,
 * the read or the request, and then loaded, no data or error. The handlers capture nothing and
 * share no state, so the emitted state is their whole result.
 */
#include "app/blocs/test_pass_purchase/test_pass_purchase_bloc.h"

#include <stdexcept>

#include "app/api/network_helper.h"
#include "app/helpers/error_text.h"
#include "app/storage/local_repo.h"

namespace app {

using engine::Emitter;
using engine::Future;

namespace {

// Yields no value and throws when nothing is stored; called inside the handlers' try blocks, it
// ends them with an error state before a pass is looked for.
Future<void> requireConfiguration() {
  auto configuration = co_await storage::LocalRepo().getConfiguration();
  if (!configuration) throw std::runtime_error("No configuration is stored");
}

// A missing pass is an ordinary outcome with its own state, kept apart from errors.
void emitPass(Emitter<TestPassPurchaseState>& emit, std::optional<models::TestPassData> pass) {
  if (pass)
    emit(TestPassPurchaseLoaded{std::move(*pass)});
  else
    emit(TestPassNoData{});
}

}  // namespace

TestPassPurchaseBloc::TestPassPurchaseBloc() : Bloc(TestPassInitial{}) {
  on<LoadTestPassPurchase>([](LoadTestPassPurchase, Emitter<TestPassPurchaseState>& emit) -> Future<void> {
    emit(TestPassLoading{});
    try {
      co_await requireConfiguration();
      auto pass = co_await storage::LocalRepo::getTestpassData();
      emitPass(emit, std::move(pass));
    } catch (...) {
      emit(TestPassError{errorText(std::current_exception())});
    }
  });
  on<ReloadTestPassPurchase>([](ReloadTestPassPurchase, Emitter<TestPassPurchaseState>& emit) -> Future<void> {
    emit(TestPassLoading{});
    try {
      co_await requireConfiguration();
      auto pass = co_await NetworkHelper().loadTestPass();
      emitPass(emit, std::move(pass));
    } catch (...) {
      emit(TestPassError{errorText(std::current_exception())});
    }
  });
}

}  // namespace app

ENGINE_BLOC_INSTANTIATE(app::TestPassPurchaseEvent, app::TestPassPurchaseState);
ENGINE_BLOC_PROVIDER_INSTANTIATE(app::TestPassPurchaseBloc);
ENGINE_BLOC_VIEWS_INSTANTIATE(app::TestPassPurchaseBloc);
