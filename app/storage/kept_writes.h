#pragma once

#include <stdexcept>

namespace app::storage {

inline constexpr const char* kAnswerNotKept =
    "Your answer could not be saved on this device, so this test takes no more answers. Free some space and open the test "
    "again to resume it.";

// A write of what a student entered that did not reach the file: what is not kept may not be
// shown as taken.
class NotKeptError : public std::runtime_error {
 public:
  NotKeptError() : std::runtime_error(kAnswerNotKept) {}
};

}  // namespace app::storage
