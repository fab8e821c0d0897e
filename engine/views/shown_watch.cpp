/*
 * Reports when watched elements go on or off screen. Visibility is found by walking up the
 * parents, and each check compares it with the last recorded value, collecting the changes before
 * calling back. The caller's handle decides how long a watch lives, as the list holds only a weak
 * reference to it.
 */
#include "engine/views/shown_watch.h"

#include "engine/views/build_owner.h"
#include "engine/views/element.h"

namespace engine {

bool isShown(const Element& element) {
  const Element* child = &element;
  for (const Element* parent = element.parent(); parent; child = parent, parent = parent->parent()) {
    bool shown = false;
    parent->visitShownChildren([&](Element& e) { shown = shown || &e == child; });
    if (!shown) return false;
  }
  return true;
}

ShownWatchers::Watch ShownWatchers::watch(const Element& element, std::function<void(bool)> onChange) {
  auto alive = std::make_shared<int>(0);
  watchers_.push_back({&element, std::nullopt, std::move(onChange), alive});
  return alive;
}

void ShownWatchers::check() {
  std::erase_if(watchers_, [](const Watcher& w) { return w.alive.expired(); });
  // A watcher may add or drop watches (it reloads, which rebuilds): the changes are told once
  // every watcher has been looked at, each to a watcher still kept.
  std::vector<std::pair<std::weak_ptr<void>, bool>> changed;
  for (auto& watcher : watchers_) {
    const bool shown = isShown(*watcher.element);
    const bool first = !watcher.shown;
    if (watcher.shown == shown) continue;
    watcher.shown = shown;
    // The first look only records a starting value, so a new watch is not told of a change.
    if (first) continue;
    changed.emplace_back(watcher.alive, shown);
  }
  for (const auto& [alive, shown] : changed) {
    if (alive.expired()) continue;
    for (const auto& watcher : watchers_) {
      // Two handles share an owner when neither orders before the other; this finds the watcher
      // even if the vector has reallocated.
      if (watcher.alive.owner_before(alive) || alive.owner_before(watcher.alive)) continue;
      // The copy keeps the function alive if the callback adds a watch and the vector reallocates.
      auto onChange = watcher.onChange;
      onChange(shown);
      break;
    }
  }
}

ShownWatchers::Watch watchShown(Element& element, std::function<void(bool)> onChange) {
  return element.owner().service<ShownWatchers>().watch(element, std::move(onChange));
}

}  // namespace engine
