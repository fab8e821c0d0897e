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
      children_.emplace_hint(children_.end(), std::string_view(it.key()), Value(value, &*it));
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
  auto it = children_.find(std::string_view(at.front()));
  // Below a child: this listener's own copy of that child, changed.
  Tree changed = it == children_.end() ? Tree() : *it->second;
  setAt(changed, at, given, 1);
  if (changed.is_null()) {
    if (it != children_.end()) children_.erase(it);
  } else if (it == children_.end()) {
    children_.emplace(std::string_view(at.front()), std::make_shared<const Tree>(std::move(changed)));
  } else {
    it->second = std::make_shared<const Tree>(std::move(changed));
  }
}

HeardNode::Value HeardNode::exchange(const std::string& key, Value value) {
  const bool removes = !value || value->is_null();
  if (leaf_) {
    if (removes) return nullptr;
    leaf_.reset();  // a plain value gives way to children
  }
  if (removes) {
    auto it = children_.find(std::string_view(key));
    if (it == children_.end()) return nullptr;
    Value old = std::move(it->second);
    children_.erase(it);
    return old;
  }
  // Keys that grow with time (push keys) come last: placed at the end without a search.
  const std::string_view wanted = key;
  auto at = !children_.empty() && children_.rbegin()->first < wanted ? children_.end() : children_.lower_bound(wanted);
  if (at == children_.end() || at->first != wanted) at = children_.emplace_hint(at, wanted, nullptr);
  return std::exchange(at->second, std::move(value));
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
  for (const auto& [key, value] : children_) children.emplace_hint(children.end(), key, *value);
  return out;
}

}  // namespace platform::firebase
