/*
 * Checks the reading of tiles out of the app settings text. Text with no tiles gives an empty list
 * silently, while a malformed document also gives an empty list but logs a line. The fixture
 * captures log output, because the log is the only thing that tells these two outcomes apart.
 */
#include "app/models/tiles/app_settings_tiles.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/helpers/logging.h"

namespace app {
namespace {

class AppSettingsTilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The sink holds a pointer to this fixture, so TearDown has to clear it before the fixture is
    // destroyed.
    setLogSink([this](const std::string& line) { lines.push_back(line); });
  }
  void TearDown() override { setLogSink({}); }

  // The line is expected only in builds without NDEBUG; in others this helper checks nothing. The
  // exact count means that lines must be cleared before each document is read.
  void expectLoggedFailure() {
#ifndef NDEBUG
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].rfind("Error parsing app settings tiles: ", 0), 0u) << lines[0];
#endif
  }

  std::vector<std::string> lines;
};

TEST_F(AppSettingsTilesTest, ReadsEveryTileInDocumentOrderAsRemote) {
  const auto tiles = tilesFromAppSettings(
      R"({"version": 2, "tiles": [{"title": "Notes", "type": "NOTES"}, {"title": "Web", "type": "WEB_VIEW_LINK",
          "link": "https://example.org", "position": 1}]})");
  ASSERT_EQ(tiles.size(), 2u);
  EXPECT_EQ(tiles[0].type, TileType::notes);
  EXPECT_EQ(tiles[1].type, TileType::webview);
  EXPECT_EQ(tiles[1].link, "https://example.org");
  // The text itself has no remote key; the mark is set by the reading.
  EXPECT_EQ(tiles[0].remote, true);
  EXPECT_TRUE(lines.empty());
}

// Blank text, a missing list, a null list and an empty list are normal states, hence the check
// that nothing was logged.
TEST_F(AppSettingsTilesTest, NoTilesWithoutAListAndForBlankText) {
  for (const char* text : {"", "  \n", R"({"theme": 1})", R"({"tiles": null})", R"({"tiles": []})"}) {
    EXPECT_TRUE(tilesFromAppSettings(text).empty()) << text;
  }
  EXPECT_TRUE(lines.empty());
}

TEST_F(AppSettingsTilesTest, OneBadTileEmptiesTheWholeList) {
  // The faults lie at different levels: a bad value or entry beside a good tile, a wrong kind for
  // the list or the whole document, and text that is cut off. None of them throws to the caller.
  const std::vector<std::string> documents = {
      R"({"tiles": [{"title": "Notes", "type": "NOTES"}, {"title": "Size", "font_size": "big"}]})",
      R"({"tiles": [{"title": "Notes"}, "NOTES"]})",
      R"({"tiles": [{"title": 7}]})",
      R"({"tiles": {"title": "Notes"}})",
      R"([{"title": "Notes"}])",
      R"({"tiles": [)",
  };
  for (const auto& document : documents) {
    lines.clear();
    EXPECT_TRUE(tilesFromAppSettings(document).empty()) << document;
    expectLoggedFailure();
  }
}

}  // namespace
}  // namespace app
