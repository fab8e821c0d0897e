#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/views/element.h"
#include "engine/views/key.h"
#include "engine/widgets/content.h"
#include "engine/widgets/shown_text.h"

namespace engine {

// Describes which elements a test means. Only elements on screen are found unless
// `includingOffstage()` says otherwise (pages under the top page, hidden tabs).
class Finder {
 public:
  using Predicate = std::function<bool(const Element&)>;

  Finder(std::string description, Predicate matches) : description_(std::move(description)), matches_(std::move(matches)) {}

  // The matches, in tree order, under `root`.
  std::vector<Element*> evaluate(Element* root) const;
  const std::string& description() const { return description_; }

  Finder first() const { return at(0); }
  Finder last() const;
  Finder at(std::size_t index) const;
  Finder includingOffstage() const;

 private:
  std::string description_;
  Predicate matches_;
  std::function<std::vector<Element*>(Element*)> scope_;  // where to look; whole tree when empty
  std::optional<long> index_;                            // -1: last
  bool skipOffstage_ = true;

  friend Finder descendantOf(const Finder& ancestor, const Finder& matching);
};

// `matching` elements below one found by `ancestor`.
Finder descendantOf(const Finder& ancestor, const Finder& matching);

namespace find {
// Exact text of a Text, RichText or (not obscured) text field.
Finder text(std::string text);
Finder textContaining(std::string part);
Finder byKey(const Key& key);
Finder byIcon(const IconData& icon);
Finder byPredicate(std::string description, Finder::Predicate predicate);
template <class V>
Finder byType() {
  return Finder("type " + demangledName(typeid(V)), [](const Element& e) { return dynamic_cast<const V*>(&e.view()) != nullptr; });
}
}  // namespace find

// An indented outline of the tree; offstage parts are marked.
std::string dumpTree(const Element* root);

}  // namespace engine
