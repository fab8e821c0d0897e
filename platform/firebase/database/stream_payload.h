#pragma once

#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/firebase/database/data_snapshot.h"
#include "platform/http/event_text.h"

namespace platform::firebase {

// The data of a `put` or `patch` event, read: where it lands below the listened node and the
// values it sets there, normalised and in key order. Immutable, so that every listener of one
// place shares one reading of the text they all receive, and may keep its parts (sharing the
// payload) instead of copies.
struct StreamPayload {
  struct Location {
    std::vector<std::string> at;                  // below the listened node
    std::shared_ptr<const nlohmann::json> value;  // null removes
  };
  std::vector<std::string> at;  // the event's "path"
  bool merge = false;
  std::vector<Location> locations;
  // A put that replaces one child whole: that child as a listener reports it, ready to hand to
  // each one (none when removed).
  std::optional<DataSnapshot> child;
};

struct PayloadRefused {
  std::string message;
};
struct PayloadIgnored {};  // no object with a path: nothing to apply
using PayloadReading = std::variant<std::shared_ptr<const StreamPayload>, PayloadIgnored, PayloadRefused>;

// Reads an event's data. The readings of a few recent texts are remembered per thread, by the
// text's identity: the listeners of one place get one shared text, and each would otherwise
// parse and copy it again.
PayloadReading readStreamPayload(const EventText& data, bool merge);

// "a/b/" as {"a", "b"}.
std::vector<std::string> pathSegments(const std::string& path);

}  // namespace platform::firebase
