#pragma once

#include <string>
#include <vector>

namespace app {

// The voice-call engine of the outside voice service. The desktop edition has none: every step
// completes at once and does nothing; the steps are only noted, in order, for tests.
class RtcEngine {
 public:
  void step(std::string name) { steps.push_back(std::move(name)); }
  std::vector<std::string> steps;
};

inline RtcEngine createAgoraRtcEngine() { return RtcEngine{}; }

}  // namespace app
