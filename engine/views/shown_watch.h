#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace engine {

class BuildOwner;
class Element;

// Whether `element` is on screen: no ancestor hides the branch it sits in (a page of an indexed
// stack not selected, a route covered by another page, an offstage child).
bool isShown(const Element& element);

// A tree's watchers of elements going on and off screen, looked at after each frame that changed
// the tree (a BuildOwner service).
class ShownWatchers {
 public:
  explicit ShownWatchers(BuildOwner&) {}

  // `onChange` hears whether `element` went on or off screen since the frame the watch began
  // in (whatever it was then, a route still coming in say, is where it starts), for as long
  // as the returned handle is kept. The element must outlive the handle (a state keeps it and
  // drops it in dispose).
  using Watch = std::shared_ptr<void>;
  [[nodiscard]] Watch watch(const Element& element, std::function<void(bool shown)> onChange);
  void check();

 private:
  struct Watcher {
    const Element* element;
    std::optional<bool> shown;  // none until the first frame after the watch began
    std::function<void(bool)> onChange;
    std::weak_ptr<void> alive;
  };
  std::vector<Watcher> watchers_;
};

// The watch of `element` in its own tree.
[[nodiscard]] ShownWatchers::Watch watchShown(Element& element, std::function<void(bool shown)> onChange);

}  // namespace engine
