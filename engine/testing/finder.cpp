/*
 * Finds elements in the widget tree for tests and prints the tree as text. A Finder holds a
 * predicate, a description and optionally a scope and an index; nothing is searched until evaluate
 * walks the tree from the given root. The functions in find build the predicates, while at, last,
 * includingOffstage and descendantOf return changed copies, so a finder can be reused and refined
 * freely.
 */
#include "engine/testing/finder.h"

#include <algorithm>

#include "engine/views/errors.h"
#include "engine/widgets/rich_content.h"
#include "engine/widgets/text_field.h"

namespace engine {

namespace {

// Goes depth first with parents before children, which sets the order that indexes count in. When
// offstage elements are skipped, a hidden child is never entered, so its whole subtree is left
// out.
void collect(Element& element, const Finder::Predicate& matches, bool skipOffstage, std::vector<Element*>& out) {
  if (matches(element)) out.push_back(&element);
  auto next = [&](Element& child) { collect(child, matches, skipOffstage, out); };
  if (skipOffstage)
    element.visitShownChildren(next);
  else
    element.visitChildren(next);
}

}  // namespace

std::vector<Element*> Finder::evaluate(Element* root) const {
  std::vector<Element*> found;
  if (!root) return found;
  if (scope_) {
    // A scope element is not tested itself, only what lies below it; without a scope the root is
    // tested too.
    for (Element* scope : scope_(root)) {
      auto inner = [&](Element& child) { collect(child, matches_, skipOffstage_, found); };
      if (skipOffstage_)
        scope->visitShownChildren(inner);
      else
        scope->visitChildren(inner);
    }
  } else {
    collect(*root, matches_, skipOffstage_, found);
  }
  if (!index_) return found;
  if (found.empty()) return found;
  // The index applies to the matches of the whole search. With three found, last() stores -1 and
  // picks 2, while at(3) is past the end and gives an empty result rather than an error.
  const long i = *index_ < 0 ? static_cast<long>(found.size()) - 1 : *index_;
  if (i >= static_cast<long>(found.size())) return {};
  return {found[static_cast<std::size_t>(i)]};
}

Finder Finder::at(std::size_t index) const {
  Finder copy = *this;
  copy.index_ = static_cast<long>(index);
  copy.description_ += " [" + std::to_string(index) + "]";
  return copy;
}

Finder Finder::last() const {
  Finder copy = *this;
  copy.index_ = -1;
  copy.description_ += " [last]";
  return copy;
}

Finder Finder::includingOffstage() const {
  Finder copy = *this;
  copy.skipOffstage_ = false;
  return copy;
}

Finder descendantOf(const Finder& ancestor, const Finder& matching) {
  Finder copy = matching;
  copy.description_ = matching.description_ + " below " + ancestor.description_;
  // The ancestor finder is copied in and evaluated anew at each search, so it follows changes in
  // the tree. Index and offstage setting come from `matching`.
  copy.scope_ = [ancestor](Element* root) { return ancestor.evaluate(root); };
  return copy;
}

namespace find {

Finder text(std::string text) {
  // An element that shows no text matches nothing here, not even an empty string.
  return Finder("text \"" + text + "\"", [text](const Element& e) { return shownText(e) == text; });
}

Finder textContaining(std::string part) {
  return Finder("text containing \"" + part + "\"", [part](const Element& e) {
    auto shown = shownText(e);
    return shown && shown->find(part) != std::string::npos;
  });
}

Finder byKey(const Key& key) {
  return Finder("key " + key.describe(), [key](const Element& e) { return e.view().key == key; });
}

Finder byIcon(const IconData& icon) {
  return Finder("icon " + icon.name, [icon](const Element& e) {
    auto* shown = dynamic_cast<const Icon*>(&e.view());
    return shown && shown->icon == icon;
  });
}

Finder byPredicate(std::string description, Finder::Predicate predicate) {
  return Finder(std::move(description), std::move(predicate));
}

}  // namespace find

namespace {

void dump(const Element& element, int depth, bool onstage, std::string& out) {
  out.append(static_cast<std::size_t>(depth) * 2, ' ');
  out += element.view().typeName();
  if (element.view().key) out += " " + element.view().key.describe();
  DebugProperties properties;
  element.view().debugProperties(properties);
  for (const auto& [name, value] : properties) out += " " + name + "=\"" + value + "\"";
  if (!onstage) out += " (offstage)";
  out += '\n';
  std::vector<const Element*> shown;
  element.visitShownChildren([&](Element& child) { shown.push_back(&child); });
  element.visitChildren([&](Element& child) {
    // Being offstage is passed down: a child its parent shows is still marked when the parent
    // itself is offstage.
    const bool childShown = onstage && std::find(shown.begin(), shown.end(), &child) != shown.end();
    dump(child, depth + 1, childShown, out);
  });
}

}  // namespace

std::string dumpTree(const Element* root) {
  std::string out;
  if (root) dump(*root, 0, true, out);
  return out;
}

}  // namespace engine
