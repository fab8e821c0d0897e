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

// A mark and a second of the countdown are made on the sheet as it was last handed to the store
// (not on the one shown) and stored; the shown sheet takes a mark only once this completes, so
// nothing is shown that a kill could lose, and a tick never stores a sheet without a mark still
// on its way. A write that fails throws (storage::NotKeptError).
engine::Future<void> storeOmrMark(const models::TestOmrModel& shown, std::size_t index, std::string letter, std::int64_t seconds);
engine::Future<void> storeOmrTime(const models::TestOmrModel& shown, std::string timeRemaining);
// The sheet as stored, resumed: later marks and ticks start from it.
void adoptOmrSheet(const models::TestOmrModel& stored);

}  // namespace app
