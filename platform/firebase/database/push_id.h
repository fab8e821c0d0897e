#pragma once

#include <cstdint>
#include <string>

namespace platform::firebase {

// 20 characters: 8 of the time in ms, then 12 random ones; keys made in one millisecond
// increment the random part, so they sort in the order they were made.
std::string nextPushId(std::int64_t nowMs);

}  // namespace platform::firebase
