#pragma once

#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace platform::firebase {

// A listened node as last heard, by child. Children are immutable values shared with the event
// that brought them, and so with every other listener of the place: a message that reaches fifty
// listeners is held once, not fifty times. A change below a child gives this listener a copy of
// that child alone. Each child's key is seen where its value lives (what keeps the value keeps
// the key), so a child that comes costs no copy of its key.
//
// The index is one array in key order: children mostly come at its end (push keys grow with
// time), where an array takes them in the memory it already touches, while a tree would take a
// node of its own for each and walk cold ones to place it.
class HeardNode {
 public:
  using Tree = nlohmann::json;
  using Value = std::shared_ptr<const Tree>;
  using Child = std::pair<std::string_view, Value>;
  using Children = std::vector<Child>;  // in key order

  HeardNode() = default;
  HeardNode(const HeardNode&) = delete;
  HeardNode& operator=(const HeardNode&) = delete;

  // Sets the value at `at` below the node (normalized; null removes, and parents left empty go).
  // What owns `value` owns `at` too: both are parts of one event.
  void set(const std::vector<std::string>& at, const Value& value);
  // Sets one child whole (null removes it) and gives back what it was (null when missing).
  // `key` lives where `value` does.
  Value exchange(std::string_view key, Value value);

  // Null when missing.
  const Value& child(std::string_view key) const;
  const Children& children() const { return children_; }
  // `key`'s child among `children` (as `children()` gave them), null when missing.
  static const Value& childIn(const Children& children, std::string_view key);
  // The node as one value.
  Tree whole() const;

 private:
  Value leaf_;  // the node itself when it holds no children
  Children children_;
};

}  // namespace platform::firebase
