/*
 * Builds the edition's headers, label boxes and dashboard pieces in a view tester and inspects the
 * resulting tree. The helpers find an image by its asset location, the column inside the gradient
 * box, or the style of a text, and the tests compare these with exact sizes, colours and texts.
 * Some checks address column children by index, so adding or moving a child in those views means
 * changing the indexes here. The last test takes the views from the edition's configuration
 * instead of building them, and looks for the image files on disk.
 */
#include "app/flavors/main/brightfen_views.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/helpers/page_route.h"
#include "engine/widgets/widgets.h"
#include "tests/app/ui/ui_fixture.h"

namespace app::flavors {
namespace {

using namespace engine;

// Compares the location of each Image view with the asset path of the file. It returns the first
// match if there are several, and null if there is none, which is how the registration case shows
// that the login image is absent.
const Image* imageNamed(const ViewTester& tester, EditionFile file) {
  const auto found = tester.all(find::byPredicate("image " + brightfen::asset(file), [file](const Element& e) {
    const auto* image = dynamic_cast<const Image*>(&e.view());
    return image && image->location == brightfen::asset(file);
  }));
  return found.empty() ? nullptr : dynamic_cast<const Image*>(&found.front()->view());
}

// The column inside the gradient box of a header.
const Column& headerColumn(const ViewTester& tester) {
  // A container may have no decoration, and a decoration no gradient, so both are tested before
  // the predicate accepts the element.
  const auto& box = *dynamic_cast<const Container*>(&tester.element(find::byPredicate("gradient box", [](const Element& e) {
                       const auto* c = dynamic_cast<const Container*>(&e.view());
                       return c && c->decoration && c->decoration->gradient;
                     })).view());
  // These checks sit in the helper so that each header passed through it is covered. They are
  // EXPECTs because the fatal ASSERT macros can only be used in functions returning void.
  EXPECT_EQ(box.decoration->gradient->colors, (std::vector<Color>{0xFF0D161A, 0xFF0D6345, 0xFF098B5B}));
  EXPECT_EQ(box.decoration->gradient->begin, Alignments::topCenter);
  EXPECT_EQ(box.decoration->gradient->end, Alignments::bottomCenter);
  return *box.child.as<Column>();
}

// Meant for a text that is on screen and carries a style of its own, since the style is
// dereferenced directly.
const TextStyle& styleOf(const ViewTester& tester, const std::string& text) {
  return *dynamic_cast<const Text*>(&tester.element(find::text(text)).view())->style;
}

class BrightfenViewsTest : public testing::UiTest {};

TEST_F(BrightfenViewsTest, RegistrationHasTheShortGapAndNoLoginImageTheOthersTheLongGapAndTheImage) {
  // One row per header: the title to look for, the height of the gap above the bar, and whether
  // the login image belongs to it.
  struct Case {
    const char* title;
    ViewRef header;
    double topGap;
    bool loginImage;
  };
  const std::vector<Case> cases = {
      {"Login", brightfen::buildCustomheaderWidget("Login"), 60, true},
      {"Verification", brightfen::buildCustomheaderWidget("Verification"), 60, true},
      {"Register", brightfen::buildCustomregisterWidget(), 20, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.title);
    show(SingleChildScrollView(c.header));
    const Column& column = headerColumn(tester);
    // Stops the test before children 0 and 2 are indexed in a column that is too short.
    ASSERT_GE(column.children.size(), 3u);
    // Child 0 is the gap that differs, 60 or 20. Child 2 is a gap of 30 in all three headers.
    EXPECT_EQ(column.children[0].as<SizedBox>()->height, c.topGap);
    EXPECT_EQ(column.children[2].as<SizedBox>()->height, 30);
    EXPECT_TRUE(tester.exists(find::text(c.title)));
    EXPECT_EQ(styleOf(tester, c.title), (TextStyle{.color = Colors::white, .fontSize = 18, .fontWeight = FontWeight::w500}));

    // Each picture in a box of its own size; the curve as wide as the header and 40 high.
    const Image* login = imageNamed(tester, EditionFile::loginImage);
    // Presence must match the row in both directions. The size is read only when the image was
    // found.
    EXPECT_EQ(login != nullptr, c.loginImage);
    if (login) {
      EXPECT_EQ(login->height, 150);
      EXPECT_EQ(login->width, 150);
    }
    // The login image accounts for three more children: 4 + 3 = 7.
    EXPECT_EQ(column.children.size(), c.loginImage ? 7u : 4u);
    const Image* arrow = imageNamed(tester, EditionFile::backwardArrow);
    ASSERT_TRUE(arrow);
    EXPECT_EQ(arrow->height, 20);
    EXPECT_EQ(arrow->color, Colors::white);
    const Image* curve = imageNamed(tester, EditionFile::topCurve);
    ASSERT_TRUE(curve);
    EXPECT_FALSE(curve->width);
    EXPECT_EQ(curve->height, 40);
    EXPECT_EQ(curve->fit, BoxFit::fill);
  }
}

TEST_F(BrightfenViewsTest, TappingTheHeaderBarClosesTheScreenItIsOn) {
  // A page is needed underneath, so that closing the header's screen has somewhere to return to.
  show(Text("below"));
  moveTo(contextOf(find::text("below")), Scaffold({.body = brightfen::buildCustomheaderWidget("Login")}));
  tester.pumpAndSettle();
  ASSERT_EQ(routeCount(), 2u);

  // The tap lands on the title, not on the arrow, so closing must not depend on hitting the arrow
  // picture.
  tester.tap(find::text("Login"));
  tester.pumpAndSettle();
  EXPECT_EQ(routeCount(), 1u);
  EXPECT_TRUE(tester.exists(find::text("below")));
}

TEST_F(BrightfenViewsTest, LabelBoxesShowTheirTextsInOrderInTheirStyles) {
  constexpr Color heading = 0xFF0C092A, instruction = 0xFFA7A7A7;
  const TextStyle small{.color = heading, .fontSize = 20, .fontWeight = FontWeight::w500};
  const TextStyle large{.color = heading, .fontSize = 25, .fontWeight = FontWeight::w500};
  const TextStyle body{.color = instruction, .fontSize = 14, .fontWeight = FontWeight::normal};
  // The lines are listed in the order they appear on screen, each with its full expected style.
  struct Case {
    const char* name;
    ViewRef box;
    std::vector<std::pair<std::string, TextStyle>> lines;
  };
  const std::vector<Case> cases = {
      {"sign-in label",
       brightfen::loginScreenLabelWidget(),
       {{"Hey there,", small},
        {"Welcome Back", large},
        {"Enter your phone number or email to continue. We'll send you a OTP to verify your identity.", body}}},
      {"OTP title",
       brightfen::otpPageHeaderTitle(),
       {{"OTP", small},
        {"Verification", large},
        {"We've sent a 4-digit code to your phone/email. Enter it below to proceed.", body}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    show(c.box);
    std::vector<std::string> texts;
    for (const auto& [text, style] : c.lines) {
      texts.push_back(text);
      EXPECT_EQ(styleOf(tester, text), style) << text;
    }
    // Compares the complete list, so an extra, missing or reordered text fails even if each style
    // is right.
    EXPECT_EQ(tester.visibleTexts(), texts);
    const auto& column = *dynamic_cast<const Column*>(&tester.element(find::byType<Column>()).view());
    EXPECT_EQ(column.crossAxisAlignment, CrossAxisAlignment::start);
    // The gap has to stay at index 2, since the cast here expects a SizedBox.
    EXPECT_EQ(column.children[2].as<SizedBox>()->height, 20);
  }
}

TEST_F(BrightfenViewsTest, TheRegistrationGreetingFollowsItsHeader) {
  show(SingleChildScrollView(brightfen::buildCustomregisterWidget()));
  // This is everything visible, so it also shows that the registration greeting has no instruction
  // line, unlike the sign-in label.
  EXPECT_EQ(tester.visibleTexts(), (std::vector<std::string>{"Register", "Hey there,", "Welcome Back"}));
  EXPECT_EQ(styleOf(tester, "Welcome Back").fontSize, 25);
}

TEST_F(BrightfenViewsTest, TheConfigurationShowsThePiecesAndEveryImageIsInTheBundle) {
  const auto& c = FlavorConfig::instance();
  // These two sizes are fatal checks because element 0 of both lists is used further down.
  ASSERT_EQ(c.customWidgetsOnDashboardAboveTiles.size(), 1u);
  ASSERT_EQ(c.customWidgetsOnBottomOfDashboard.size(), 1u);
  EXPECT_TRUE(c.customWidgetsOnDashboardBelowTiles.empty());
  EXPECT_FALSE(c.searchWidget);
  EXPECT_FALSE(c.registrationButtonSuffix);
  EXPECT_FALSE(c.tileVisibilityRules);
  EXPECT_TRUE(c.secondaryHomeConfig.testTabs.empty());
  EXPECT_TRUE(c.courseTabOrdering.vodTabLabels.empty());

  const Views shown = {c.customLoginWidget, c.loginScreenLabelWidget, c.customOtpWidget, c.otpPageHeaderTitle,
                       c.registrationPageHeader, c.customWidgetsOnDashboardAboveTiles[0],
                       c.customWidgetsOnBottomOfDashboard[0]};
  // Each piece must be set before it goes into the column, so an unset one is reported here and
  // not while the column is built.
  for (const auto& view : shown) ASSERT_TRUE(view);
  show(SingleChildScrollView(Column({.mainAxisSize = MainAxisSize::min, .children = shown})));
  EXPECT_EQ(tester.count(find::text("All Categories")), 1u);
  EXPECT_EQ(styleOf(tester, "All Categories"), (TextStyle{.color = Colors::black, .fontSize = 18, .fontWeight = FontWeight::w600}));
  const Image* bottom = imageNamed(tester, EditionFile::bottomWidget);
  ASSERT_TRUE(bottom);
  EXPECT_FALSE(bottom->width || bottom->height);  // its natural size

  std::vector<std::string> locations;
  for (const Element* e : tester.all(find::byType<Image>())) locations.push_back(dynamic_cast<const Image&>(e->view()).location);
  for (const auto& item : c.bottomNav) locations.push_back(item.iconAsset);
  // Two headers with a login image give 3 each, the registration header 2 and the bottom picture
  // 1, which makes 9. The fixed total also keeps the loop below from passing on an empty or
  // shortened list.
  EXPECT_EQ(locations.size(), 14u);  // 9 in the views (arrow and curve in each header), 5 bar icons
  for (const auto& location : locations) {
    // Locations are resolved against the source tree, so a misspelt path or a missing picture
    // fails here and not when the view is drawn.
    EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::path(BF_SOURCE_DIR) / location)) << location;
  }
}

}  // namespace
}  // namespace app::flavors
