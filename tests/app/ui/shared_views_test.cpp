/*
 * Checks the shared building blocks of the screens: state views, buttons, images, the page frame
 * and the paged list. Most tests build one view and read the properties of the engine widget it
 * produces. The paged list is driven by dragging or jumping, with its item count in a notifier so
 * that a test can add a page while the list is on screen. Window size and the shared FlavorConfig
 * influence what is built, so a test sets them before calling show.
 */
#include "app/helpers/asset_helper.h"
#include "app/ui/buttons.h"
#include "app/ui/custom_list_builder.h"
#include "app/ui/custom_scaffold.h"
#include "app/ui/image_builder.h"
#include "app/ui/screen_context.h"
#include "app/ui/state_views.h"
#include "tests/app/ui/ui_fixture.h"

using namespace engine;

namespace app::testing {
namespace {

template <class V>
const V& only(ViewTester& tester) {
  // Meant for trees with a single V. The reference belongs to the view now shown, so it is not to
  // be used after the next show.
  return static_cast<const V&>(tester.element(find::byType<V>()).view());
}

using SharedViewsTest = UiTest;

TEST_F(SharedViewsTest, StateViewsShowTheirFixedTexts) {
  show(Column({.children = {NoData({.message = "No tests yet"}), Offline()}}));
  // The full list is compared, so it also proves that the message passed to NoData does not
  // appear.
  EXPECT_EQ(tester.visibleTexts(), (std::vector<std::string>{"No content available", "Uh Oh!"}));
  EXPECT_EQ(only<Image>(tester).location, "assets/images/no_data.png");

  show(Loading());
  EXPECT_TRUE(tester.exists(find::byType<CircularProgressIndicator>()));
}

TEST_F(SharedViewsTest, ADisabledPrimaryButtonIsFadedAndStillCallsItsAction) {
  int taps = 0;
  show(PrimaryButton({.onPressed = [&] { ++taps; }, .text = "Pay", .isDisabled = true}));
  EXPECT_EQ(only<ElevatedButton>(tester).style->backgroundColor, Color(0x80000000));
  tester.tap(find::text("Pay"));
  // isDisabled changes the look only. A caller that wants no action has to leave it out of
  // onPressed itself.
  EXPECT_EQ(taps, 1);
}

TEST_F(SharedViewsTest, ButtonHeightsFollowTheWidthRuleAndTheScreenType) {
  struct Case {
    Size window;
    bool isFullWidth;
    double height;
  };
  // At full width the height is fixed, 47 or 50 by screen type. Otherwise it is a share of the
  // window's height: 800 * 0.038 = 30.4 on the small window and 1400 * 0.032 = 44.8 on the large
  // one.
  const Case cases[] = {
      {{400, 800}, true, 47},
      {{1000, 1400}, true, 50},
      {{400, 800}, false, 800 * 0.038},
      {{1000, 1400}, false, 1400 * 0.032},
  };
  for (const auto& c : cases) {
    tester.setWindowSize(c.window);
    show(SecondaryButton({.onPressed = [] {}, .text = "Later", .isFullWidth = c.isFullWidth}));
    const auto& box = static_cast<const SizedBox&>(tester.element(find::byType<SizedBox>().first()).view());
    EXPECT_DOUBLE_EQ(*box.height, c.height) << c.window.width << " full width " << c.isFullWidth;
    // Without full width the box sets no width at all.
    EXPECT_EQ(box.width.has_value(), c.isFullWidth);
  }
}

TEST_F(SharedViewsTest, ImageBuilderShowsTheLogoWithoutAnAddressAtTheGivenAspectRatio) {
  // With only the width given, the height has to come from the ratio, so an AspectRatio is built.
  // The empty address selects the bundled logo.
  show(ImageBuilder({.imageUrl = "", .width = 120, .aspectRatio = 16.0 / 9.0}));
  EXPECT_DOUBLE_EQ(only<AspectRatio>(tester).aspectRatio, 16.0 / 9.0);
  const auto& logo = only<Image>(tester);
  EXPECT_EQ(logo.source, ImageSource::asset);
  EXPECT_EQ(logo.location, AssetHelper::appLogo().path);
}

TEST_F(SharedViewsTest, ImageBuilderLoadsFromTheNetworkOutsideReviewModeOnly) {
  // The picture need not load: the test reads only how the image was set up.
  const std::string url = "http://127.0.0.1:1/thumb.png";
  show(ImageBuilder({.imageUrl = url, .height = 90, .width = 160, .aspectRatio = 16.0 / 9.0}));
  const auto& picture = only<Image>(tester);
  EXPECT_EQ(picture.source, ImageSource::network);
  EXPECT_EQ(picture.location, url);
  // The decoding size is 800 by 600 although the view is 160 by 90, so it does not follow the size
  // asked for.
  EXPECT_EQ(picture.cacheWidth, 800);
  EXPECT_EQ(picture.cacheHeight, 600);
  ASSERT_TRUE(picture.placeholder.as<Image>());
  EXPECT_EQ(picture.placeholder.as<Image>()->location, AssetHelper::appLogo().path) << "the logo while it loads";
  EXPECT_FALSE(tester.exists(find::byType<AspectRatio>())) << "both sides given";

  // The address is the same as above, so the flag is what keeps the network image away; the
  // caller's placeholder then takes its place.
  FlavorConfig::instance().testMode = true;
  show(ImageBuilder({.imageUrl = url, .placeholder = Text("no picture")}));
  EXPECT_TRUE(tester.exists(find::text("no picture")));
  EXPECT_FALSE(tester.exists(find::byPredicate("network image", [](const Element& e) {
    auto* image = dynamic_cast<const Image*>(&e.view());
    return image && image->source == ImageSource::network;
  })));
}

TEST_F(SharedViewsTest, CustomScaffoldFramesThePageWithTheEditionAppBar) {
  show(CustomScaffold({.body = Text("Body"), .title = "Notes"}));
  EXPECT_TRUE(tester.exists(find::text("Notes")));
  EXPECT_EQ(only<AppBarLayout>(tester).backgroundColor, Color(FlavorConfig::instance().homeAppBarColor));

  show(CustomScaffold({.body = Text("Body"), .showAppBar = false, .useSafeArea = false}));
  EXPECT_FALSE(tester.exists(find::byType<AppBarLayout>()));
  // Turning the safe area off keeps the SafeArea widget in the tree and clears its top and bottom
  // edges.
  const auto& safeArea = only<SafeArea>(tester);
  EXPECT_FALSE(safeArea.top);
  EXPECT_FALSE(safeArea.bottom);
}

// A paged list whose pages the test hands in.
class PagedListTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    // Changing count rebuilds the list in place with the same controller, so the scroll position
    // is kept as it would be when a page arrives.
    show(ValueListenableBuilder<int>(count, [this](BuildContext&, const int& n) -> ViewRef {
      return PaginatedCustomListBuilder({.itemBuilder = [](BuildContext&, int i) -> ViewRef { return Text("Item " + std::to_string(i)); },
                                         .controller = &controller,
                                         .itemCount = n,
                                         .onLoadMore = [this] { ++asks; }});
    }));
  }
  void dragUp(double pixels) {
    // A negative distance moves the content up, towards the end of the list.
    tester.drag(find::byType<ListView>(), {0, -pixels});
    tester.pump();
  }

  ValueNotifier<int> count{20};
  ScrollController controller;
  int asks = 0;
};

TEST_F(PagedListTest, TheNextPageIsAskedForOncePerEnd) {
  dragUp(200);
  EXPECT_EQ(asks, 0);
  // Far more than the list's length, so the drag stops at the end, whatever the row height.
  dragUp(100000);
  EXPECT_EQ(asks, 1);
  EXPECT_TRUE(UIHelper::isLastItem(controller));
  // The end is where it was, so this must not ask again; otherwise every further push would
  // request the same page.
  dragUp(300);
  EXPECT_EQ(asks, 1) << "pushing on at the same end asks no more";

  // Doubling the items moves the end away while the offset stays, so the list is no longer at its
  // last item and may ask once more.
  count.setValue(40);
  tester.pump();
  EXPECT_FALSE(UIHelper::isLastItem(controller));
  dragUp(100000);
  EXPECT_EQ(asks, 2) << "the grown list has a new end";
}

TEST_F(PagedListTest, IsLastItemHoldsOnlyAtTheEnd) {
  const double end = controller.position().maxScrollExtent;
  // The list must be longer than the window, or half a pixel before the end would be a negative
  // offset.
  ASSERT_GT(end, 1);
  // Half a pixel short does not count as the end, so a tolerance of that size in isLastItem would
  // fail here.
  controller.jumpTo(end - 0.5);
  tester.pump();
  EXPECT_FALSE(UIHelper::isLastItem(controller));
  controller.jumpTo(end);
  tester.pump();
  EXPECT_TRUE(UIHelper::isLastItem(controller));
}

}  // namespace
}  // namespace app::testing
