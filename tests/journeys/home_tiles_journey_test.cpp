// Home: every tile of the sample home opens a screen whose title (in its bar) is on screen within 5 s; the
// tiles that open a placeholder (a subsystem not yet built) are listed.
#include <iostream>

#include "tests/journeys/journey_fixture.h"

namespace journeys {
namespace {

constexpr int kScreenLimitMs = 5'000;

// The tile views of the editions' themes.
const std::vector<std::string> kTileTypes = {"ThemeTessivarTile", "IlvamoorTile", "PandrovelTile", "SplitCardTile", "ThemeOneTile",
                                            "StyledTileCard"};

class HomeTilesJourney : public JourneyFixture {
 protected:
  // The tiles' titles, in order: the texts drawn inside each tile.
  std::vector<std::string> tileTitles() {
    std::vector<Shown> tiles;
    for (const auto& type : kTileTypes)
      if (tiles.empty()) tiles = findAll(ofType(type));
    const auto all = findAll(containing(""));
    std::vector<std::string> titles;
    for (const auto& tile : tiles) {
      std::string title;
      for (const auto& t : all)
        if (tile.screen.contains(t.screen) && !t.text.empty() && title.empty()) title = t.text;
      if (!title.empty()) titles.push_back(title);
    }
    return titles;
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
  const auto titles = tileTitles();
  shot("home-tiles");

  std::vector<std::string> placeholders, failed;
  for (const auto& title : titles) {
    SCOPED_TRACE(title);
    const std::size_t below = routes().size();
    reveal(text(title));
    click(text(title));
    // A new screen on top, and a title in its bar.
    const bool opened = pollUntil(
        [&] {
          const json top = topRoute();
          return routes().size() > below && !top.value("moving", true) && !screenTitle().empty();
        },
        kScreenLimitMs);
    shot("tile-" + title);
    std::cout << "Tile \"" << title << "\" opens \"" << screenTitle() << "\"\n";
    const std::string page = topRoute().value("page", "");
    if (!opened) failed.push_back(title + " (on top: " + page + ")");
    if (page.find("PendingScreen") != std::string::npos || page.find("PlaceholderScreen") != std::string::npos)
      placeholders.push_back(title + " -> " + page);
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
