#pragma once

#include <functional>
#include <optional>
#include <string>

#include "app/models/test_omr/test_omr_model.h"
#include "engine/core/future.h"

namespace app {

// Where the OMR blocs keep sheets and answer keys: the local store, or a test's stand-in.
struct OmrTestStore {
  std::function<engine::Future<void>(models::TestOmrModel)> updateSheet;
  std::function<engine::Future<bool>(models::TestOmrSolutionModel, std::string)> setSolution;
  std::function<engine::Future<std::optional<models::TestOmrSolutionModel>>(std::string)> getSolution;
};

OmrTestStore& omrTestStore();
// None puts the local store back.
void setOmrTestStoreForTesting(std::optional<OmrTestStore> store);

// Stores a copy of the sheet. The answers, the countdown and the submission all store the same
// entry: each write waits for the ones issued before it, so they land in the order issued.
engine::Future<void> storeOmrSheet(models::TestOmrModel sheet);

}  // namespace app
