#pragma once

#include <string>
#include <vector>

namespace bench_support {

// Starts `argv` as a fresh process (no shell, output discarded) and returns its wall time from
// start to exit in seconds; throws when it cannot start or exits with failure.
double timeProcess(const std::vector<std::string>& argv);

// What one run of a fresh process took: its wall time and its peak resident memory.
struct ProcessRun {
  double seconds = 0;
  double peakMb = 0;
};

// Like timeProcess, with the process's peak resident memory too.
ProcessRun runProcess(const std::vector<std::string>& argv);

}  // namespace bench_support
