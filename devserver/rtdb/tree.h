#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

#include "devserver/rtdb/path.h"

namespace devserver::rtdb {

// The database's value: keys kept sorted, as the service orders them.
using Value = nlohmann::json;

// The JSON tree. Nulls and empty objects are never stored: writing one removes the node, and
// parents left empty go with it. Not thread-safe; the service locks around it.
class Tree {
 public:
  Value get(const Path& path) const;
  // Replaces the node; server values in `value` are resolved against what is there.
  void set(const Path& path, Value value, std::int64_t nowMs);

  const Value& root() const { return root_; }
  void replaceRoot(Value root);

 private:
  Value root_ = nullptr;
};

// {".sv": "timestamp"} and {".sv": {"increment": n}} placeholders replaced by their values, the
// increment applied to `current` (a missing or non-numeric current counts as 0).
Value resolveServerValues(const Value& value, const Value& current, std::int64_t nowMs);
// Nulls and empty objects dropped, arrays stored as objects keyed "0", "1", ....
Value normalize(Value value);

// The value as the service sends it: objects keyed 0..n (mostly) as arrays.
Value render(const Value& value);

// What GET answers with `X-Firebase-ETag: true`, and what `if-match` is compared with.
std::string etagOf(const Value& value);

}  // namespace devserver::rtdb
