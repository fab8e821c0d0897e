#pragma once

#include <string>
#include <vector>

#include "engine/core/future.h"

namespace app::storage {

// The local store's side of a course's watch history (Video_History_ and the course id).
struct WatchHistory {
  // The course's completed videos as the back-end reports them, kept in the store; empty when
  // the request or the save fails.
  static engine::Future<std::vector<std::string>> getPlayedVideos(std::string courseId);
};

}  // namespace app::storage
