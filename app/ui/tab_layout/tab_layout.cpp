/*
 * Draws one set of tabs in either of two page shapes, a pinned coloured header with a back arrow
 * or a plain white bar. The state makes one tab controller when it starts and gives it to both the
 * strip and the pages, which keeps them on the same index. A change in the controller triggers a
 * rebuild, and the pill strip then reads the selected index again to colour its labels. The page
 * shape and the strip style are separate choices, so either strip can appear in either shape.
 */
#include "app/ui/tab_layout/tab_layout.h"

#include "app/config/flavor_config.h"
#include "app/helpers/style_helper.h"
#include "app/ui/custom_scaffold.h"
#include "app/ui/style_convert.h"
#include "app/ui/tab_layout/marquee_text.h"
#include "engine/nav/navigator.h"
#include "engine/widgets/widgets.h"

using namespace engine;

namespace app {

namespace {

// The header row takes the larger of this and the collapsed height, so 60 wins now; raising this
// one changes nothing until it passes 60.
constexpr double headerToolbarHeight = 56;
constexpr double headerCollapsedHeight = 60;
constexpr double headerLeadingWidth = 38;
constexpr double backArrowSize = 24;
constexpr double marqueeHeight = 40;
constexpr double buttonsBandHeight = 46;
constexpr Color lightGrey = 0xFFE0E0E0;

// Owns the controller and the listener on it. The tab count is read once at the start, while
// labels and pages are read from the view at each build, so the list must keep its length for as
// long as this state lives.
class TabLayoutState final : public State<TabLayout> {
 public:
  void initState() override {
    // With no tabs the index is forced to 0, whatever the view asks for; otherwise initialIndex
    // goes to the controller unchecked.
    const int length = static_cast<int>(view().tabs.size());
    // Placed, not animated, at the first index.
    controller_ = std::make_unique<TabController>(length, length == 0 ? 0 : view().initialIndex);
    // The strip's labels restyle with the selection.
    listener_ = controller_->addListener(guarded([this] { setState(); }));
  }

  void dispose() override {
    // The listener handle is let go first, while the controller it was registered with still
    // exists.
    listener_ = {};
    controller_.reset();
  }

  ViewRef build(BuildContext&) override { return view().useNestedScroll ? nestedPage() : plainPage(); }

 private:
  TabBarStyle _resolveTabBarStyle() const { return view().useButtonsTabBar ? TabBarStyle::buttons : TabBarStyle::normal; }

  // Both page shapes get their strip here, so a new style needs a branch here and a value from
  // _resolveTabBarStyle.
  ViewRef _buildTabBar(TabBarStyle style) {
    return style == TabBarStyle::buttons ? _buildButtonsTabBar() : _buildNormalTabBar();
  }

  ViewRef _buildNormalTabBar() {
    std::vector<Tab> tabs;
    // Only the label is used here; pages() walks the same list in the same order, which is what
    // pairs the nth label with the nth page.
    for (const auto& [label, page] : view().tabs)
      tabs.push_back({.child = Text(label, {.style = TextStyle{.color = Colors::black, .fontSize = 16, .fontWeight = FontWeight::w500}})});
    return Align({.alignment = Alignments::centerLeft,
                  .child = TabBar({.key = ValueKey<std::string>("tab-strip-normal"),
                                   .controller = controller_.get(),
                                   .tabs = std::move(tabs),
                                   .isScrollable = true,
                                   .labelColor = Colors::black,
                                   .indicatorColor = Colors::black})});
  }

  // Pills: the selected one black with a white bold label, the others white with a black one.
  ViewRef _buildButtonsTabBar() {
    std::vector<Tab> tabs;
    // Read at each build rather than stored, so the pills follow the controller after a swipe as
    // well as after a tap.
    const int selected = controller_->index();
    int i = 0;
    for (const auto& [label, page] : view().tabs) {
      // The counter is compared before it moves on: with index 1 selected out of three tabs, the
      // comparisons are 0, 1 and 2 against 1, and only the second pill turns black.
      const bool isSelected = i++ == selected;
      TextStyle style{.color = isSelected ? Colors::white : Colors::black,
                      .fontWeight = isSelected ? FontWeight::bold : FontWeight::w600};
      tabs.push_back({.child = Container({.height = buttonsBandHeight,
                                          .padding = EdgeInsets::symmetric(16, 0),
                                          .decoration = BoxDecoration{.color = isSelected ? Colors::black : Colors::white,
                                                                      .borderRadius = BorderRadius::circular(100),
                                                                      .border = Border::all({.color = lightGrey, .width = 1})},
                                          .alignment = Alignments::center,
                                          .child = Text(label, {.style = style})})});
    }
    // The band has the same height as the pills, so the two have to change together; both use
    // buttonsBandHeight.
    return Container({.height = buttonsBandHeight,
                      .color = Colors::white,
                      .child = TabBar({.key = ValueKey<std::string>("tab-strip-buttons"),
                                       .controller = controller_.get(),
                                       .tabs = std::move(tabs),
                                       .isScrollable = true,
                                       .labelColor = Colors::white,
                                       .unselectedLabelColor = Colors::black,
                                       .indicatorColor = Colors::black,
                                       .buttons = true})});
  }

  // The body for both page shapes. Without tabs it returns an empty box and leaves the controller
  // unused; otherwise there is one child for each tab, matching the length the controller was made
  // with.
  ViewRef pages() {
    if (view().tabs.empty()) return SizedBox::shrink();
    Views children;
    for (const auto& [label, page] : view().tabs) children.push_back(page);
    return TabBarView({.key = ValueKey<std::string>("tab-pages"), .controller = controller_.get(), .children = std::move(children)});
  }

  ViewRef headerTitle() {
    const auto& title = view().title;
    // An empty view still fills the title's place in the row, so the back arrow stays where it is.
    if (!title) return ViewRef();
    const TextStyle style = toTextStyle(StyleHelper::mainHeadingStyle());
    // The marquee needs a fixed height of its own, 40, which fits within the header's row of 60.
    if (view().marqueeTitle) return MarqueeText(*title, style, marqueeHeight);
    return Text(*title, {.style = style});
  }

  // The header stays pinned over the pages: back arrow, title and the strip.
  ViewRef nestedPage() {
    const auto& config = FlavorConfig::instance();
    // The builder supplies a context from inside the page, and the navigator to pop is looked up
    // from that context when the arrow is pressed.
    auto back = Builder([](BuildContext& context) -> ViewRef {
      return IconButton({.key = ValueKey<std::string>("tab-layout-back"),
                         .onPressed = [&context] { Navigator::of(context).pop(); },
                         .color = Colors::white,
                         .iconSize = backArrowSize,
                         .child = Icon(Icons::arrowBack, {.size = backArrowSize, .color = Colors::white})});
    });
    // The colour lies outside the safe area, so it also fills the strip behind the system's status
    // bar while the arrow, title and tabs stay below it.
    auto header = Container(
        {.color = toColor(config.homeAppBarColor),
         .child = SafeArea({.child = Column({.crossAxisAlignment = CrossAxisAlignment::stretch,
                                             .mainAxisSize = MainAxisSize::min,
                                             .children = {SizedBox({.height = std::max(headerToolbarHeight, headerCollapsedHeight),
                                                                    .child = Row({.children = {SizedBox({.width = headerLeadingWidth, .child = back}),
                                                                                               Expanded({.child = headerTitle()})}})}),
                                                          _buildTabBar(_resolveTabBarStyle())}})})});
    // The header is an ordinary child of the body, hence no app bar from the scaffold. The pages
    // are expanded to take the height the header leaves, and as the header is outside them it
    // doesn't scroll away.
    return CustomScaffold({.body = Column({.crossAxisAlignment = CrossAxisAlignment::stretch,
                                           .children = {header, Expanded({.child = pages()})}}),
                           .showAppBar = false,
                           .backgroundColor = Colors::white});
  }

  // Draws neither title nor back arrow: the bar is told not to add a leading button, and the strip
  // hangs at its bottom. With the default toolbarHeight of 0 the strip is all that the bar shows.
  ViewRef plainPage() {
    return Scaffold({.appBar = AppBar({.automaticallyImplyLeading = false,
                                       .backgroundColor = Colors::white,
                                       .elevation = 0,
                                       .toolbarHeight = view().toolbarHeight,
                                       .bottom = _buildTabBar(_resolveTabBarStyle())}),
                     .body = pages()});
  }

  std::unique_ptr<TabController> controller_;
  // Declared after the controller, so it is also destroyed before it.
  ListenerHandle listener_;
};

}  // namespace

std::unique_ptr<StateBase> TabLayout::createState() const { return std::make_unique<TabLayoutState>(); }

}  // namespace app
