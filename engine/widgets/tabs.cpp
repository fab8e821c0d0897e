/*
 * Keeps a tab bar and a paged view in step through a shared TabController. A tapped cell or a page
 * change calls animateTo, which stores the index and notifies; the bar then rebuilds, and the page
 * view jumps its private PageController to that index. The circle ends because animateTo ignores
 * the current index and the page view ignores a page it is already on. Both states subscribe when
 * created and again when their view brings a different controller.
 */
#include "engine/widgets/tabs.h"

#include <algorithm>

#include "engine/views/theme.h"
#include "engine/widgets/gestures.h"
#include "engine/widgets/layout.h"
#include "engine/widgets/scroll_view.h"

namespace engine {

void TabController::animateTo(int index) {
  // The inner max keeps the upper bound from falling below 0 when there are no tabs, as std::clamp
  // requires; with 3 tabs, index 5 becomes 2.
  index = std::clamp(index, 0, std::max(0, length_ - 1));
  if (index == index_) return;
  // Both indices are stored before the notification, so listeners can read where the selection
  // came from and where it went.
  previous_ = index_;
  index_ = index;
  notifyListeners();
}

namespace {

class TabBarState final : public State<TabBar> {
 public:
  void initState() override { follow(); }
  void didUpdateView(const TabBar& old) override {
    if (old.controller != view().controller) follow();
  }

  ViewRef build(BuildContext&) override {
    const TabBar& bar = view();
    Views cells;
    for (std::size_t i = 0; i < bar.tabs.size(); ++i) {
      const Tab& tab = bar.tabs[i];
      // A child replaces the text, and a tab with neither gets a null label beside its icon.
      ViewRef label = tab.child ? tab.child : (tab.text.empty() ? ViewRef() : ViewRef(Text(tab.text)));
      ViewRef cell = Column({.mainAxisSize = MainAxisSize::min, .children = {tab.icon, label}});
      // The selected tab's label in the label colour, the others in the unselected one (or the
      // label colour, dimmed).
      const bool selected = static_cast<int>(i) == (bar.controller ? bar.controller->index() : 0);
      std::optional<Color> color = bar.labelColor;
      if (!selected) color = bar.unselectedLabelColor ? bar.unselectedLabelColor : (bar.labelColor ? std::optional(bar.labelColor->withOpacity(0.7)) : std::nullopt);
      if (color) cell = DefaultTextStyle(TextStyle{.color = color}, std::move(cell));
      // `i` is captured by value because the tap comes long after the loop has ended.
      cells.push_back(InkWell({.onTap = guarded([this, i] { select(static_cast<int>(i)); }), .child = std::move(cell)}));
    }
    ViewRef strip = TabStrip({.selected = bar.controller ? bar.controller->index() : 0,
                              .isScrollable = bar.isScrollable,
                              .buttons = bar.buttons,
                              .labelColor = bar.labelColor,
                              .unselectedLabelColor = bar.unselectedLabelColor,
                              .indicatorColor = bar.indicatorColor,
                              .children = std::move(cells)});
    // Tabs of their own widths scroll sideways when together they are wider than the bar.
    if (bar.isScrollable) return SingleChildScrollView(std::move(strip), {.scrollDirection = Axis::horizontal});
    return strip;
  }

 private:
  void follow() {
    listener_ = view().controller ? view().controller->addListener(guarded([this] { setState(); })) : ListenerHandle();
  }
  void select(int index) {
    // The index changes first, so onTap already sees the new selection; it also runs for a tap on
    // the tab already selected.
    if (view().controller) view().controller->animateTo(index);
    if (view().onTap) view().onTap(index);
  }
  ListenerHandle listener_;
};

class TabBarViewState final : public State<TabBarView> {
 public:
  void initState() override {
    // Starting at the controller's index opens the right page at once, and the listener set up by
    // follow() needs pages_ to exist.
    pages_ = std::make_unique<PageController>(view().controller ? view().controller->index() : 0);
    follow();
  }
  void didUpdateView(const TabBarView& old) override {
    if (old.controller != view().controller) follow();
  }

  ViewRef build(BuildContext&) override {
    return PageView(view().children, {.controller = pages_.get(),
                                      .physics = view().physics,
                                      .onPageChanged = guarded([this](int page) {
                                        if (view().controller) view().controller->animateTo(page);
                                      })});
  }

 private:
  void follow() {
    if (!view().controller) {
      listener_ = {};
      return;
    }
    listener_ = view().controller->addListener(guarded([this] {
      const int index = view().controller->index();
      // Without a client there is no page to compare or move, so a change that comes before the
      // PageView is attached is skipped here.
      if (pages_->hasClients() && pages_->currentPage() != index) pages_->jumpToPage(index);
    }));
  }
  std::unique_ptr<PageController> pages_;
  ListenerHandle listener_;
};

}  // namespace

std::unique_ptr<StateBase> TabBar::createState() const { return std::make_unique<TabBarState>(); }
std::unique_ptr<StateBase> TabBarView::createState() const { return std::make_unique<TabBarViewState>(); }

}  // namespace engine
