#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/views/change_notifier.h"
#include "engine/views/stateful_view.h"
#include "engine/widgets/content.h"
#include "engine/widgets/scroll_view.h"

namespace engine {

// The selected tab of a TabBar and its TabBarView. Listeners hear each change of index.
class TabController : public ChangeNotifier {
 public:
  explicit TabController(int length, int initialIndex = 0, Duration animationDuration = std::chrono::milliseconds(250))
      : length_(length), index_(initialIndex), previous_(initialIndex), duration_(animationDuration) {}

  int length() const { return length_; }
  int index() const { return index_; }
  int previousIndex() const { return previous_; }
  Duration animationDuration() const { return duration_; }
  void animateTo(int index);
  void setIndex(int index) { animateTo(index); }

 private:
  int length_;
  int index_;
  int previous_;
  Duration duration_;
};

struct Tab {
  std::string text{};
  ViewRef icon{};
  ViewRef child{};  // instead of text
};

struct TabBarOptions {
  Key key{};
  TabController* controller = nullptr;
  std::vector<Tab> tabs{};
  bool isScrollable = false;
  std::function<void(int)> onTap{};
  std::optional<Color> labelColor{};
  std::optional<Color> unselectedLabelColor{};
  std::optional<Color> indicatorColor{};
  // Pill-shaped selected tab (a "buttons" tab bar).
  bool buttons = false;
};

class TabBar final : public StatefulView, public TabBarOptions {
 public:
  explicit TabBar(TabBarOptions options) : TabBarOptions(std::move(options)) { View::key = TabBarOptions::key; }
  std::unique_ptr<StateBase> createState() const override;
};

// What TabBar builds: one tappable cell per tab; `selected` is the controller's index.
struct TabStripOptions {
  Key key{};
  int selected = 0;
  bool isScrollable = false;
  bool buttons = false;
  std::optional<Color> labelColor{};
  std::optional<Color> unselectedLabelColor{};
  std::optional<Color> indicatorColor{};
  Views children{};
};
class TabStrip final : public MultiChildOf<TabStripOptions> { using MultiChildOf::MultiChildOf; };

struct TabBarViewOptions {
  Key key{};
  TabController* controller = nullptr;
  ScrollPhysics physics = ScrollPhysics::clamping;
  Views children{};
};

// The page of the selected tab; swiping changes the tab. Pages off screen are disposed unless
// their state wants to be kept alive.
class TabBarView final : public StatefulView, public TabBarViewOptions {
 public:
  explicit TabBarView(TabBarViewOptions options) : TabBarViewOptions(std::move(options)) { View::key = TabBarViewOptions::key; }
  std::unique_ptr<StateBase> createState() const override;
};

}  // namespace engine
