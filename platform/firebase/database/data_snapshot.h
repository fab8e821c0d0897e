#pragma once

#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

namespace platform::firebase {

using DbJson = nlohmann::ordered_json;

// A node's value at one moment: its key and its value, children in the order of the query
// that read it (key order for a plain reference). Copies share the value.
class DataSnapshot {
 public:
  DataSnapshot(std::optional<std::string> key, std::shared_ptr<const DbJson> value);

  const std::optional<std::string>& key() const { return key_; }  // none for the root
  bool exists() const;
  const DbJson& value() const { return *value_; }  // null when the node does not exist
  DataSnapshot child(const std::string& path) const;
  std::vector<DataSnapshot> children() const;

 private:
  std::optional<std::string> key_;
  std::shared_ptr<const DbJson> value_;
};

// What a listener receives. For child events the snapshot is the child's.
struct DatabaseEvent {
  enum class Type { value, childAdded, childChanged, childRemoved };
  Type type = Type::value;
  DataSnapshot snapshot;
};

}  // namespace platform::firebase
