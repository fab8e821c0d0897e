#pragma once

#include <string>
#include <vector>

namespace bench_support {

// Starts `argv` as a fresh process (no shell, output discarded) and returns its wall time from
// start to exit in seconds; throws when it cannot start or exits with failure.
double timeProcess(const std::vector<std::string>& argv);

}  // namespace bench_support
