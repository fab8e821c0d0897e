/*
 * Decodes the watched-video list from its JSON text, all or nothing: an absent, blank or damaged
 * value gives an empty list. The read itself is outside the try, so a failing store still reaches
 * the caller.
 */
#include <nlohmann/json.hpp>

#include "app/helpers/logging.h"
#include "app/models/video/video_history_data.h"
#include "app/storage/local_repo.h"
#include "app/storage/store_access.h"
#include "app/storage/store_keys.h"

namespace app::storage {

engine::Future<std::vector<models::VideoHistoryData>> LocalRepo::getVideoHistory() {
  const std::optional<std::string> stored = co_await store::prefs().getText(keys::kVideoHistoryList);
  std::vector<models::VideoHistoryData> history;
  if (!stored || stored->empty()) co_return history;
  try {
    const models::Json list = models::Json::parse(*stored);
    // Needed because the JSON library also lets a loop run over an object's values or a single
    // scalar.
    if (!list.is_array()) throw models::JsonReadError("the video history is not a list");
    for (const auto& entry : list) history.push_back(models::VideoHistoryData::fromJson(entry));
  } catch (const std::exception& e) {
    // A damaged value reads as no history rather than as an error the student would see.
    dLog("Error parsing video history: " + std::string(e.what()));
    // Entries before the bad one are already in the list: if the second of three fails, the first
    // is dropped here too.
    history.clear();
  }
  co_return history;
}

}  // namespace app::storage
