#pragma once

#include <string>
#include <unordered_map>

namespace platform {

// Per-host admission of transfers. A host may have `moving` transfers in flight that make
// progress and `open` in all: a transfer that has gone quiet stops counting against the first
// limit, so requests stalled on a slow server leave room for the next ones to the same host,
// while the second still bounds the connections one host can take.
class HostSlots {
 public:
  HostSlots(int moving, int open) : movingLimit_(moving), openLimit_(open) {}

  bool hasRoom(const std::string& host) const;
  void admitted(const std::string& host);
  void wentQuiet(const std::string& host);
  void movesAgain(const std::string& host);
  // The transfer ended; `moving` says whether it still counted as moving.
  void ended(const std::string& host, bool moving);

 private:
  struct Count {
    int moving = 0;
    int open = 0;
  };
  int movingLimit_;
  int openLimit_;
  std::unordered_map<std::string, Count> hosts_;
};

}  // namespace platform
