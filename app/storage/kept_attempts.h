#pragma once

#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "app/storage/kept_writes.h"
#include "engine/core/future.h"

// Defined with the OMR sheets, the other attempts the device keeps (local_repo_omr.cpp).
namespace app::storage {

// An attempt under way, kept for the signed-in student per item (a test's kind and id) until the
// back-end has accepted it, so that reopening the item after a kill resumes it. A write is in
// the file before it completes (what it holds may then be shown as taken); the writes of an item
// land in the order issued, and one that fails throws NotKeptError.
engine::Future<void> keepAttempt(std::string item, nlohmann::ordered_json record);
// None when nothing is kept (or it is no JSON object).
engine::Future<std::optional<nlohmann::ordered_json>> getKeptAttempt(std::string item);
engine::Future<void> dropKeptAttempt(std::string item);

}  // namespace app::storage
