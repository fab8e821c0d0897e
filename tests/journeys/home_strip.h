// The home's strip of tiles, turned sideways by the wheel as a student turns it.
#pragma once

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "tests/journeys/journey_fixture.h"

namespace journeys {

// Three wheel notches move the strip by less than the window shows beyond a tile's width, so no
// tile is passed unseen; going back to the start may skip.
inline constexpr int kOnwards = -3, kBack = 10;

// The tile views of the editions' themes.
inline const std::vector<std::string> kTileTypes = {"ThemeTessivarTile", "IlvamoorTile", "PandrovelTile",
                                                   "SplitCardTile",     "ThemeOneTile", "StyledTileCard"};

class HomeStripJourney : public JourneyFixture {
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


  // The tile brought into view and clicked.
  void openTile(const std::string& title) {
    bringTileIntoView(title);
    click(text(title));
  }
};

}  // namespace journeys
