/*
 * Wraps a JSON value and its key in a shared, immutable node and lets callers walk it. child()
 * follows a slash-separated path and children() lists the direct members; both copy the JSON they
 * return, so the new snapshots do not depend on this one.
 */
#include "platform/firebase/database/data_snapshot.h"

#include <nlohmann/json.hpp>

namespace platform::firebase {

// A null pointer is replaced by a JSON null, because value() dereferences without a check.
DataSnapshot::DataSnapshot(std::optional<std::string> key, std::shared_ptr<const DbJson> value)
    : node_(std::make_shared<const Node>(Node{std::move(key), value ? std::move(value) : std::make_shared<const DbJson>()})) {}

bool DataSnapshot::exists() const { return !value().is_null(); }

DataSnapshot DataSnapshot::child(const std::string& path) const {
  const DbJson* node = &value();
  std::string last;
  for (std::size_t start = 0; start <= path.size();) {
    std::size_t end = path.find('/', start);
    if (end == std::string::npos) end = path.size();
    std::string segment = path.substr(start, end - start);
    start = end + 1;
    // Empty pieces are skipped, so "/a//b" reads as "a/b".
    if (segment.empty()) continue;
    last = segment;
    // A piece made of digits can also index an array: in ["x","y"], "1" finds "y" and "2" is
    // missing.
    if (node && node->is_object() && node->contains(segment)) {
      node = &(*node)[segment];
    } else if (node && node->is_array() && segment.find_first_not_of("0123456789") == std::string::npos &&
               std::stoul(segment) < node->size()) {
      node = &(*node)[std::stoul(segment)];
    } else {
      // Once a piece is missing the walk goes on only to learn the last piece, which becomes the
      // key.
      node = nullptr;
    }
  }
  return DataSnapshot(last, std::make_shared<const DbJson>(node ? *node : DbJson()));
}

std::vector<DataSnapshot> DataSnapshot::children() const {
  std::vector<DataSnapshot> out;
  const DbJson& value = this->value();
  if (value.is_object()) {
    for (auto it = value.begin(); it != value.end(); ++it) out.emplace_back(it.key(), std::make_shared<const DbJson>(it.value()));
  } else if (value.is_array()) {
    // Null elements count as missing children and the others keep their index as key: [null, 5]
    // gives one child, "1".
    for (std::size_t i = 0; i < value.size(); ++i)
      if (!value[i].is_null()) out.emplace_back(std::to_string(i), std::make_shared<const DbJson>(value[i]));
  }
  return out;
}

}  // namespace platform::firebase
