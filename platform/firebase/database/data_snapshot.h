#pragma once

#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

namespace platform::firebase {

using DbJson = nlohmann::ordered_json;

// A node's value at one moment: its key and its value, children in the order of the query
// that read it (key order for a plain reference). Immutable: copies share key and value, so
// one snapshot can go to every listener of a place for the cost of a reference.
class DataSnapshot {
 public:
  DataSnapshot(std::optional<std::string> key, std::shared_ptr<const DbJson> value);

  const std::optional<std::string>& key() const { return node_->key; }  // none for the root
  bool exists() const;
  const DbJson& value() const { return *node_->value; }  // null when the node does not exist
  DataSnapshot child(const std::string& path) const;
  std::vector<DataSnapshot> children() const;

 private:
  struct Node {
    std::optional<std::string> key;
    std::shared_ptr<const DbJson> value;
  };
  std::shared_ptr<const Node> node_;
};

// What a listener receives. For child events the snapshot is the child's.
struct DatabaseEvent {
  enum class Type { value, childAdded, childChanged, childRemoved };
  Type type = Type::value;
  DataSnapshot snapshot;
};

}  // namespace platform::firebase
