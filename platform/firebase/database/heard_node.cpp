#include "platform/firebase/database/heard_node.h"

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
    // Each child points into the shared value and keeps it alive.
    for (auto it = given.begin(); it != given.end(); ++it)
      children_.emplace_hint(children_.end(), it.key(), Value(value, &*it));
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
  auto it = children_.find(at.front());
  // Below a child: this listener's own copy of that child, changed, which holds its key too.
  struct Own {
    std::string key;
    Tree value;
  };
  auto own = std::make_shared<Own>(Own{at.front(), it == children_.end() ? Tree() : *it->second});
  setAt(own->value, at, given, 1);
  exchange(own->key, own->value.is_null() ? nullptr : Value(own, &own->value));
}

HeardNode::Value HeardNode::exchange(std::string_view key, Value value) {
  const bool removes = !value || value->is_null();
  if (leaf_) {
    if (removes) return nullptr;
    leaf_.reset();  // a plain value gives way to children
  }
  // Keys that grow with time (push keys) come last: placed at the end without a search.
  auto at = !children_.empty() && children_.rbegin()->first < key ? children_.end() : children_.lower_bound(key);
  const bool found = at != children_.end() && at->first == key;
  if (removes) {
    if (!found) return nullptr;
    Value old = std::move(at->second);
    children_.erase(at);
    return old;
  }
  if (!found) {
    children_.emplace_hint(at, key, std::move(value));
    return nullptr;
  }
  // The old value may take its key with it: the entry is re-keyed to the new value's.
  auto entry = children_.extract(at++);
  entry.key() = key;
  Value old = std::exchange(entry.mapped(), std::move(value));
  children_.insert(at, std::move(entry));
  return old;
}

const HeardNode::Value& HeardNode::child(std::string_view key) const {
  static const Value missing;
  auto it = children_.find(key);
  return it == children_.end() ? missing : it->second;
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
