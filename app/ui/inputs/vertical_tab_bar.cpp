/*
 * Draws three tabs of equal width and marks one as chosen. The mark is the state's own, kept in
 * chosen_, while the notifier only receives the number of a tapped tab. Nothing here listens to
 * the notifier, so a value set elsewhere does not move the mark.
 */
#include "app/ui/inputs/vertical_tab_bar.h"

#include <array>

#include "app/config/app_colors.h"
#include "app/ui/style_convert.h"
#include "engine/widgets/content.h"
#include "engine/widgets/gestures.h"
#include "engine/widgets/layout.h"

using namespace engine;

namespace app {

namespace {

// A title's position is the number written to selectedTab, so a new order changes what that number
// means to its readers.
constexpr std::array<const char*, 3> tabTitles = {"Download Assignment", "Upload Assignment", "View Result"};

class VerticalTabBarState final : public State<VerticalTabBar> {
 public:
  ViewRef build(BuildContext&) override {
    Views tabs;
    for (int index = 0; index < static_cast<int>(tabTitles.size()); ++index) {
      // The gap goes in front of each tab but the first, so three tabs get two gaps.
      if (index > 0) tabs.push_back(SizedBox({.width = 5}));
      tabs.push_back(Expanded({.child = tab(index)}));
    }
    return Row({.children = std::move(tabs)});
  }

 private:
  ViewRef tab(int index) {
    const bool chosen = index == chosen_;
    const Color fill = toColor(chosen ? AppColors::primaryColor : AppColors::secondaryColor);
    const Color label = chosen ? Colors::white : toColor(AppColors::primaryColor);
    return GestureDetector(
        {.onTap = guarded([this, index] {
           // The notifier and chosen_ change together, or the marked tab would differ from the
           // reported one. The view holds the notifier by raw pointer, so it must outlive the
           // view.
           view().selectedTab->setValue(index);
           setState([&] { chosen_ = index; });
         }),
         .child = Container({.padding = EdgeInsets::symmetric(8, 10),
                             .decoration = BoxDecoration{.color = fill,
                                                         .borderRadius = BorderRadius::circular(50),
                                                         .border = Border::all({.color = 0xFFD9D9D9, .width = 1})},
                             .alignment = Alignments::center,
                             .child = Text(tabTitles[static_cast<std::size_t>(index)],
                                           {.style = TextStyle{.color = label, .fontSize = 14, .fontWeight = FontWeight::w600},
                                            .textAlign = TextAlign::center})})});
  }

  int chosen_ = 0;
};

}  // namespace

std::unique_ptr<StateBase> VerticalTabBar::createState() const { return std::make_unique<VerticalTabBarState>(); }

}  // namespace app
