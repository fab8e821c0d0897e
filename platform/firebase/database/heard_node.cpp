#include "platform/firebase/database/heard_node.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <utility>

namespace platform::firebase {

namespace {

using Tree = HeardNode::Tree;

// Sets the node at `path` below `root` (normalized values; null removes and prunes).
void setAt(Tree& root, const std::vector<std::string>& path, const Tree& value, std::size_t depth) {
  if (depth == path.size()) {
    root = value;
    return;
  }
  if (!root.is_object()) {
    if (value.is_null()) return;
    root = Tree::object();
  }
  auto& children = root.get_ref<Tree::object_t&>();
  auto it = children.find(path[depth]);
  if (it == children.end()) {
    if (value.is_null()) return;
    it = children.emplace(path[depth], nullptr).first;
  }
  setAt(it->second, path, value, depth + 1);
  if (it->second.is_null()) children.erase(it);
  if (children.empty()) root = nullptr;
}

const Tree kNull;

// How far back from the end a key is looked for before the index is searched. Children heard as
// they are written mostly arrive in key order, or a few places early: the writes of a busy room
// reach the server over several connections at once.
constexpr std::size_t kStepsBackFromEnd = 16;

// Where `key` is or would go in `children`: the first child not before it. Keys that grow with
// time (push keys) are found at or near the end without a search, whose every step would read a
// key kept in an event of its own, in memory long gone cold.
template <class Children>
auto placeOf(Children& children, std::string_view key) {
  auto at = children.end();
  for (std::size_t step = 0; step < kStepsBackFromEnd && at != children.begin(); ++step) {
    const int order = std::prev(at)->first.compare(key);
    if (order < 0) return at;
    --at;
    if (order == 0) return at;
  }
  return std::lower_bound(children.begin(), at, key, [](const HeardNode::Child& child, std::string_view k) { return child.first < k; });
}

}  // namespace

void HeardNode::set(const std::vector<std::string>& at, const Value& value) {
  const Tree& given = value ? *value : kNull;
  if (at.empty()) {
    children_.clear();
    leaf_.reset();
    if (given.is_null()) return;
    if (!given.is_object()) {
      leaf_ = value;
      return;
    }
    // Each child points into the shared value and keeps it alive. An object's members come in
    // key order.
    children_.reserve(given.size());
    for (auto it = given.begin(); it != given.end(); ++it) children_.emplace_back(it.key(), Value(value, &*it));
    return;
  }
  if (at.size() == 1) {
    exchange(at.front(), value);
    return;
  }
  if (leaf_) {
    if (given.is_null()) return;
    leaf_.reset();  // a plain value gives way to children
  }
  const Value& old = child(at.front());
  // Below a child: this listener's own copy of that child, changed, which holds its key too.
  struct Own {
    std::string key;
    Tree value;
  };
  auto own = std::make_shared<Own>(Own{at.front(), old ? *old : Tree()});
  setAt(own->value, at, given, 1);
  exchange(own->key, own->value.is_null() ? nullptr : Value(own, &own->value));
}

HeardNode::Value HeardNode::exchange(std::string_view key, Value value) {
  const bool removes = !value || value->is_null();
  if (leaf_) {
    if (removes) return nullptr;
    leaf_.reset();  // a plain value gives way to children
  }
  auto at = placeOf(children_, key);
  const bool found = at != children_.end() && at->first == key;
  if (removes) {
    if (!found) return nullptr;
    Value old = std::move(at->second);
    children_.erase(at);
    return old;
  }
  if (!found) {
    children_.emplace(at, key, std::move(value));
    return nullptr;
  }
  // The old value may take its key with it: the entry is re-keyed to the new value's.
  at->first = key;
  return std::exchange(at->second, std::move(value));
}

const HeardNode::Value& HeardNode::child(std::string_view key) const { return childIn(children_, key); }

const HeardNode::Value& HeardNode::childIn(const Children& children, std::string_view key) {
  static const Value missing;
  auto it = placeOf(children, key);
  return it != children.end() && it->first == key ? it->second : missing;
}

HeardNode::Tree HeardNode::whole() const {
  if (leaf_) return *leaf_;
  if (children_.empty()) return nullptr;
  Tree out = Tree::object();
  auto& children = out.get_ref<Tree::object_t&>();
  for (const auto& [key, value] : children_) children.emplace_hint(children.end(), std::string(key), *value);
  return out;
}

}  // namespace platform::firebase
