// Home: every tile of the sample home opens a screen whose title (in its bar) is on screen within 5 s; the
// tiles that open a placeholder (a subsystem not yet built) are listed.
#include <algorithm>
#include <iostream>
#include <utility>

#include "tests/journeys/journey_fixture.h"

namespace journeys {
namespace {

constexpr int kScreenLimitMs = 5'000;
// Three wheel notches move the strip by less than the window shows beyond a tile's width, so no
// tile is passed unseen; going back to the start may skip.
constexpr int kOnwards = -3, kBack = 10;

// Screens drawn without a title in a bar: the in-app web page, the linked courses (the bar
// shows the logo), the step counter (its title stands on the page's panel) and the live test
// series (a bare bar).
const std::vector<std::string> kUntitledScreens = {"MyWebView", "LinkedCoursesScreen", "PedometerScreen", "LiveTestSeries"};
// A market-news tile does nothing when tapped.
const std::vector<std::string> kTilesWithoutScreen = {"Market News"};
// What stands in for a screen of a part not built yet.
const std::vector<std::string> kPlaceholderScreens = {"PendingScreen", "PlaceholderScreen"};

// The tile views of the editions' themes.
const std::vector<std::string> kTileTypes = {"ThemeTessivarTile", "IlvamoorTile", "PandrovelTile", "SplitCardTile", "ThemeOneTile",
                                            "StyledTileCard"};

class HomeTilesJourney : public JourneyFixture {
 protected:
  // The tiles the strip has drawn now (it builds only those in view, or nearly).
  std::vector<Shown> tiles() {
    std::vector<Shown> shown;
    for (const auto& type : kTileTypes)
      if (shown.empty()) shown = findAll(ofType(type));
    return shown;
  }

  // The drawn tiles' titles, in order: the first text drawn inside each tile.
  std::vector<std::string> tileTitles() {
    const auto all = findAll(containing(""));
    std::vector<std::string> titles;
    for (const auto& tile : tiles()) {
      std::string title;
      for (const auto& t : all)
        if (tile.screen.contains(t.screen) && !t.text.empty() && title.empty()) title = t.text;
      if (!title.empty()) titles.push_back(title);
    }
    return titles;
  }

  // Where the strip stands: its first drawn tile's title and place.
  std::pair<std::string, int> stripPlace() {
    const auto shown = tiles();
    const auto titles = tileTitles();
    if (shown.empty() || titles.empty()) return {};
    return {titles.front(), shown.front().screen.x()};
  }

  // Wheel notches over the strip (negative: on towards its end), as a student moves it
  // sideways; whether the tiles moved.
  bool turnStrip(int notches) {
    const auto shown = tiles();
    if (shown.empty()) return false;
    const auto before = stripPlace();
    const int x = windowRect().center().x();
    const QRect first = shown.front().screen;
    display().wheel(QPoint(x, first.center().y()), notches);
    settle(2'000);
    const bool moved = stripPlace() != before;
    // At its end the strip hands the wheel on to the page: the page is turned back (a notch
    // moves it 48 pixels) from just above the strip.
    const auto after = tiles();
    if (const int dy = after.empty() ? 0 : after.front().screen.y() - first.y(); dy != 0) {
      display().wheel(QPoint(x, after.front().screen.top() - 15), -dy / 48);
      settle(2'000);
    }
    return moved;
  }

  // Every tile of the strip, in order: what is in view, then what turning it on brings; the
  // strip is left at its start.
  std::vector<std::string> allTileTitles() {
    std::vector<std::string> titles;
    auto add = [&] {
      for (const auto& title : tileTitles())
        if (std::find(titles.begin(), titles.end(), title) == titles.end()) titles.push_back(title);
    };
    add();
    for (int turn = 0; turn < 100 && turnStrip(kOnwards); ++turn) add();
    for (int turn = 0; turn < 100 && turnStrip(kBack); ++turn) {
    }
    return titles;
  }

  // Turns the strip on, over its middle, until the tile's title is wholly in the window (the
  // tiles are visited in order, so it lies ahead). A title cut at the window's edge may sit
  // under the page's scroll bar, where the wheel moves the page.
  void bringTileIntoView(const std::string& title) {
    const auto inView = [&] {
      const QRect window = windowRect();
      for (const auto& t : findAll(text(title)))
        if (t.reachable && t.visible == t.screen && window.contains(t.screen)) return true;
      return false;
    };
    for (int turn = 0; turn < 100 && !inView(); ++turn)
      if (!turnStrip(kOnwards)) break;
  }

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
