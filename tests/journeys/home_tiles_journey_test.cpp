// Home: every tile of the sample home opens a screen whose title (in its bar) is on screen within 5 s; the
// tiles that open a placeholder (a subsystem not yet built) are listed.
#include <algorithm>
#include <iostream>
#include <utility>

#include "tests/journeys/home_strip.h"

namespace journeys {
namespace {

constexpr int kScreenLimitMs = 5'000;
// Screens drawn without a title in a bar: the in-app web page, the linked courses (the bar
// shows the logo), the step counter (its title stands on the page's panel) and the live test
// series (a bare bar).
const std::vector<std::string> kUntitledScreens = {"MyWebView", "LinkedCoursesScreen", "PedometerScreen", "LiveTestSeries"};
// A market-news tile does nothing when tapped.
const std::vector<std::string> kTilesWithoutScreen = {"Market News"};
// What stands in for a screen of a part not built yet.
const std::vector<std::string> kPlaceholderScreens = {"PendingScreen", "PlaceholderScreen"};

class HomeTilesJourney : public HomeStripJourney {
 protected:
  // The text in the bar at the top of the window (the home's own bar is covered by the opened
  // screen's).
  std::string screenTitle() {
    const QRect window = windowRect();
    const QRect bar(window.left(), window.top(), window.width(), 90);
    for (const auto& t : findAll(containing("")))
      if (!t.text.empty() && bar.contains(t.visible.center())) return t.text;
    return {};
  }

  // The first of `types` shown now, or "".
  std::string shownOfTypes(const std::vector<std::string>& types) {
    for (const auto& type : types)
      if (!findAll(ofType(type)).empty()) return type;
    return {};
  }

  json topRoute() {
    json shown = json();
    for (const auto& route : routes())
      if (route["shown"].get<bool>()) shown = route;
    return shown;
  }
};

TEST_F(HomeTilesJourney, EveryTileOpensAScreenWithItsTitle) {
  signIn();
  waitFor(ofType("Dashboard"));
  // The tiles come with the home's second load.
  ASSERT_TRUE(pollUntil([&] { return !tileTitles().empty(); })) << "the sample home shows no tiles";
  shot("home-tiles");
  const auto titles = allTileTitles();
  std::cout << "The strip holds " << titles.size() << " tiles:";
  for (const auto& title : titles) std::cout << " \"" << title << "\"";
  std::cout << "\n";

  std::vector<std::string> placeholders, failed;
  for (const auto& title : titles) {
    SCOPED_TRACE(title);
    const std::size_t below = routes().size();
    bringTileIntoView(title);
    click(text(title));
    if (std::find(kTilesWithoutScreen.begin(), kTilesWithoutScreen.end(), title) != kTilesWithoutScreen.end()) {
      settle();
      std::cout << "Tile \"" << title << "\" opens nothing, as it should\n";
      if (routes().size() != below) failed.push_back(title + " (it should open nothing)");
      continue;
    }
    // A new screen on top, and a title in its bar (where its screen has one).
    const bool opened = pollUntil(
        [&] {
          return routes().size() > below && !topRoute().value("moving", true) &&
                 (!screenTitle().empty() || !shownOfTypes(kUntitledScreens).empty());
        },
        kScreenLimitMs);
    shot("tile-" + title);
    const std::string untitled = shownOfTypes(kUntitledScreens);
    std::cout << "Tile \"" << title << "\" opens " << (untitled.empty() ? "\"" + screenTitle() + "\"" : untitled + " (no title in a bar)") << "\n";
    if (!opened) failed.push_back(title + " (on top: " + topRoute().value("page", "") + ")");
    if (const std::string placeholder = shownOfTypes(kPlaceholderScreens); !placeholder.empty())
      placeholders.push_back(title + " -> " + placeholder + " \"" + screenTitle() + "\"");
    key("Escape");
    if (!appears(ofType("Dashboard"), kLimitMs)) fail("Escape did not lead back to the home from \"" + title + "\"");
    settle();
  }

  std::cout << "Tiles that open a placeholder:\n";
  for (const auto& p : placeholders) std::cout << "  " << p << "\n";
  RecordProperty("placeholders", std::to_string(placeholders.size()));
  EXPECT_TRUE(failed.empty()) << [&] {
    std::string list;
    for (const auto& f : failed) list += "\n  " + f;
    return "tiles whose screen showed no title within 5 s:" + list;
  }();
}

}  // namespace
}  // namespace journeys
