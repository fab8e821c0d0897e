#pragma once

#include <cstdint>
#include <string>

#include "app/models/json_read.h"

namespace app::models {

// The end of an attempt as the back-end takes it: the test, the answer file's public address,
// the seconds left and the score.
struct EndTestAttemptRequestResource {
  std::string id;
  std::string answer;
  std::int64_t timeRemaining = 0;
  double marks = 0;

  // {"id", "answer", "time_remaining", "marks"}, all texts; marks as the shortest decimal
  // ("12.0", "-1.25").
  Json toJson() const;
};

}  // namespace app::models
