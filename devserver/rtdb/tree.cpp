/*
 * Stores a JSON tree in one normal form and converts values on their way in and out. Tree::set
 * resolves placeholders against the current node, normalizes the result, walks to the parent and
 * prunes what is left empty. The other functions rely on that form: null means absent, and lists
 * are held as objects until render turns them back into arrays.
 */
#include "devserver/rtdb/tree.h"

#include <fmt/format.h>

namespace devserver::rtdb {

namespace {

// The object must hold ".sv" and nothing else; with a second member it is stored as ordinary data.
bool isServerValue(const Value& value) { return value.is_object() && value.size() == 1 && value.contains(".sv"); }

Value resolvePlaceholder(const Value& sv, const Value& current, std::int64_t nowMs) {
  if (sv == "timestamp") return nowMs;
  if (sv.is_object() && sv.contains("increment") && sv["increment"].is_number()) {
    const Value& by = sv["increment"];
    // Two integers stay an integer (5 plus 2 gives 7); if either is fractional the sum is a double
    // (5 plus 0.5 gives 5.5).
    if (current.is_number_integer() && by.is_number_integer()) return current.get<std::int64_t>() + by.get<std::int64_t>();
    if (current.is_number()) return current.get<double>() + by.get<double>();
    return by;
  }
  throw std::invalid_argument("unknown server value " + sv.dump());
}

}  // namespace

Value resolveServerValues(const Value& value, const Value& current, std::int64_t nowMs) {
  if (isServerValue(value)) return resolvePlaceholder(value[".sv"], current, nowMs);
  if (!value.is_object()) return value;
  Value out = Value::object();
  for (const auto& [key, child] : value.items()) {
    // Value and current tree are descended in step; where the current side has no such child, null
    // is passed down and an increment there yields its own amount.
    const Value& below = current.is_object() && current.contains(key) ? current[key] : Value(nullptr);
    out[key] = resolveServerValues(child, below, nowMs);
  }
  return out;
}

// Works from the children up, so {"a": {"b": null}} collapses to null as a whole. An array's nulls
// leave gaps in the keys: ["x", null, "y"] becomes {"0": "x", "2": "y"}.
Value normalize(Value value) {
  if (value.is_array()) {
    Value map = Value::object();
    for (std::size_t i = 0; i < value.size(); ++i) map[std::to_string(i)] = std::move(value[i]);
    value = std::move(map);
  }
  if (!value.is_object()) return value;
  Value out = Value::object();
  for (auto& [key, child] : value.items()) {
    Value kept = normalize(std::move(child));
    if (!kept.is_null()) out[key] = std::move(kept);
  }
  if (out.empty()) return nullptr;
  return out;
}

Value Tree::get(const Path& path) const {
  const Value* node = &root_;
  for (const auto& segment : path) {
    if (!node->is_object()) return nullptr;
    auto it = node->find(segment);
    if (it == node->end()) return nullptr;
    node = &*it;
  }
  return *node;
}

void Tree::set(const Path& path, Value value, std::int64_t nowMs) {
  Value resolved = normalize(resolveServerValues(value, get(path), nowMs));
  // Without this return, the walk below would replace a leaf in the way: removing a/b while a
  // holds 5 would lose the 5.
  if (resolved.is_null() && get(path).is_null()) return;  // nothing there to remove
  if (path.empty()) {
    root_ = std::move(resolved);
    return;
  }
  // Walk down, creating objects; a leaf in the way is replaced by the new branch.
  std::vector<Value*> trail{&root_};
  // Stops at the parent of the last segment; trail[i] is the node reached through path[i - 1],
  // which the pruning below relies on.
  for (std::size_t i = 0; i + 1 < path.size(); ++i) {
    Value& node = *trail.back();
    if (!node.is_object()) node = Value::object();
    trail.push_back(&node[path[i]]);
  }
  Value& parent = *trail.back();
  if (resolved.is_null()) {
    if (parent.is_object()) parent.erase(path.back());
  } else {
    if (!parent.is_object()) parent = Value::object();
    parent[path.back()] = std::move(resolved);
  }
  // Prune parents that the write left empty (or that the walk created for nothing).
  for (std::size_t i = trail.size(); i-- > 1;) {
    // Deepest first, ending at the first node that still holds something. Removing a/b/c, when it
    // is the only leaf, erases b from a, then a from the root.
    Value& node = *trail[i];
    if (!(node.is_null() || (node.is_object() && node.empty()))) break;
    trail[i - 1]->erase(path[i - 1]);
  }
  if (root_.is_object() && root_.empty()) root_ = nullptr;
}

Value render(const Value& value) {
  if (!value.is_object()) return value;
  // Children keyed by small integers read back as an array, as the service answers them.
  std::size_t maxIndex = 0;
  bool allIndexes = !value.empty();
  for (const auto& [key, child] : value.items()) {
    // Leading zeros are refused because "01" and "1" are different keys; the limit of 9 digits
    // keeps std::stoul within range.
    if (key.empty() || key.size() > 9 || key.find_first_not_of("0123456789") != std::string::npos || (key.size() > 1 && key[0] == '0')) {
      allIndexes = false;
      break;
    }
    maxIndex = std::max<std::size_t>(maxIndex, std::stoul(key));
  }
  // Keys 0, 1 and 3 pass (3 < 6) and give a list with null at index 2; a lone key 5 fails (5 < 2)
  // and stays an object.
  if (allIndexes && maxIndex < 2 * value.size()) {
    Value list = Value::array();
    for (std::size_t i = 0; i <= maxIndex; ++i) {
      auto it = value.find(std::to_string(i));
      list.push_back(it == value.end() ? Value(nullptr) : render(*it));
    }
    return list;
  }
  Value out = Value::object();
  for (const auto& [key, child] : value.items()) out[key] = render(child);
  return out;
}

void Tree::replaceRoot(Value root) { root_ = normalize(std::move(root)); }

std::string etagOf(const Value& value) {
  // FNV-1a over the canonical text: keys are sorted, so equal values give equal tags.
  std::uint64_t hash = 1469598103934665603ull;
  for (unsigned char c : value.dump()) {
    hash ^= c;
    hash *= 1099511628211ull;
  }
  return fmt::format("{:016x}", hash);
}

}  // namespace devserver::rtdb
