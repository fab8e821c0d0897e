#pragma once

namespace journeys {

// A loopback port kept for one journey's back-end (TCP, and UDP for its time server) until the
// journey ends. A port merely found free races everything else on the machine until the back-end
// binds it: outgoing connections and other listeners take their ports from the kernel's
// ephemeral range, so the port comes from below that range, and a lock file per port keeps two
// journeys running side by side from taking the same one.
class JourneyPort {
 public:
  JourneyPort();
  ~JourneyPort();
  JourneyPort(const JourneyPort&) = delete;
  JourneyPort& operator=(const JourneyPort&) = delete;

  int number() const { return number_; }

 private:
  int number_ = 0;
  int lock_ = -1;
};

}  // namespace journeys
