#pragma once

#include <string>
#include <variant>

namespace app {

// The desktop has no microphone permission to ask for, so a request needs no view context.
struct RequestHandRaise {
  std::string liveKey;
  bool operator==(const RequestHandRaise&) const = default;
};
struct ActivateHandRaise {
  std::string requestKey;
  std::string liveKey;
  bool operator==(const ActivateHandRaise&) const = default;
};
struct EndHandRaise {
  bool operator==(const EndHandRaise&) const = default;
};
struct RejectHandRaise {
  bool operator==(const RejectHandRaise&) const = default;
};
struct BlockHandRaise {
  bool operator==(const BlockHandRaise&) const = default;
};
using HandRaiseEvent = std::variant<RequestHandRaise, ActivateHandRaise, EndHandRaise, RejectHandRaise, BlockHandRaise>;

}  // namespace app
