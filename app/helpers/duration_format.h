#pragma once

#include <cstdint>
#include <string>

namespace app::UIHelper {

struct DurationFormatOptions {
  bool inWords = false;
};

// Whole seconds as "HH:MM:SS" (hours do not wrap at 24: 90061 is "25:01:01"), or with
// `inWords` as "01 Hours : 02 Minutes : 05 Seconds".
std::string formatDuration(std::int64_t seconds, DurationFormatOptions options = {});

}  // namespace app::UIHelper
