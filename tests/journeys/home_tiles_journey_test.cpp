// Home: every tile of the sample home opens a screen whose title (in its bar) is on screen within 5 s,
// and none opens a stand-in (the empty view where its screen should be).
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
// What stands in for a screen that is not there: the empty view as the page, or a bare page frame
// around it.
const std::string kEmptyView = "app::NoData";
const std::string kBareFrame = "app::CustomScaffold";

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

  // What the top page is when it stands in for a screen, or "".
  std::string standIn() {
    const std::string page = topRoute().value("page", "");
    if (page == kEmptyView) return page;
    if (page == kBareFrame && !findAll(ofType("NoData")).empty()) return page + " around the empty view";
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

  std::vector<std::string> standIns, failed;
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
    if (const std::string shown = standIn(); !shown.empty()) standIns.push_back(title + " -> " + shown + " \"" + screenTitle() + "\"");
    key("Escape");
    if (!appears(ofType("Dashboard"), kLimitMs)) fail("Escape did not lead back to the home from \"" + title + "\"");
    settle();
  }

  auto listed = [](const std::vector<std::string>& lines) {
    std::string list;
    for (const auto& line : lines) list += "\n  " + line;
    return list;
  };
  EXPECT_TRUE(failed.empty()) << "tiles whose screen showed no title within 5 s:" << listed(failed);
  EXPECT_TRUE(standIns.empty()) << "tiles that open a stand-in instead of their screen:" << listed(standIns);
}

}  // namespace
}  // namespace journeys
