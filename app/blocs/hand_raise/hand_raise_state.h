/*
 * The states of a raised hand, held one at a time in a variant. Data travels only while a hand is
 * requested or active; the initial, ended, rejected and blocked states carry nothing.
 */
#pragma once

#include <string>
#include <variant>

namespace app {

struct HandRaiseInitial {
  bool operator==(const HandRaiseInitial&) const = default;
};
struct HandRaiseRequested {
  std::string requestKey;
  bool operator==(const HandRaiseRequested&) const = default;
};
struct HandRaiseActive {
  // Copied from the activating event, so it need not match an earlier HandRaiseRequested.
  std::string requestKey;
  std::string roomId;
  std::string token;
  bool operator==(const HandRaiseActive&) const = default;
};
struct HandRaiseEnded {
  bool operator==(const HandRaiseEnded&) const = default;
};
struct HandRaiseRejected {
  bool operator==(const HandRaiseRejected&) const = default;
};
struct HandRaiseBlocked {
  bool operator==(const HandRaiseBlocked&) const = default;
};
using HandRaiseState =
    std::variant<HandRaiseInitial, HandRaiseRequested, HandRaiseActive, HandRaiseEnded, HandRaiseRejected, HandRaiseBlocked>;

}  // namespace app
