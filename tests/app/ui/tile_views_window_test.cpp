#include <gtest/gtest.h>

#include <cstdlib>

#include "app/helpers/screen_metrics.h"
#include "app/ui/dashboard_tiles_builder.h"
#include "engine/nav/application.h"
#include "engine/widgets/widgets.h"
#include "tests/app/screens/login/real_window_fixture.h"

namespace app {
namespace {

using engine::find::byKey;
using engine::find::text;

engine::Finder keyed(const std::string& name) { return byKey(engine::ValueKey<std::string>(name)); }

// The tile views drawn in the real window, each in a cell of the home strip's size for the screen.
class TileViewsWindowTest : public testing::RealWindowFixture {
 protected:
  void useScreen(int width, int height) {
    controller->resize(width, height);
    screen = ScreenSize{static_cast<double>(width), static_cast<double>(height)};
  }

  // Draws the notes tile in the look of theme `index` and returns the window's picture.
  QImage draw(int index) {
    TileModel tile;
    tile.title = "Notes";
    tile.type = TileType::notes;
    const ScreenType type = screenTypeFor(screen);
    engine::ViewRef cellView = engine::SizedBox({.key = engine::ValueKey<std::string>("cell-" + std::to_string(index)),
                                                      .width = UIHelper::getTileWidth(screen, type),
                                                      .height = UIHelper::getTileHeight(screen, type),
                                                      .child = getDashboardTile(tile, themeAt(index))});
    shown.setValue(std::move(cellView));
    if (!driver) {
      // One page for the whole test: later tiles replace the one it shows.
      controller->setRootView(engine::Application(
          {.home = engine::Scaffold({.body = engine::Align(
                                         {.alignment = engine::Alignments::topLeft,
                                          .child = engine::ValueListenableBuilder<engine::ViewRef>(
                                              shown, [](engine::BuildContext&, const engine::ViewRef& view) { return view; })})})}));
      driver = std::make_unique<engine::testing::QtDriver>(*controller);
    }
    EXPECT_TRUE(driver->waitFor(keyed("cell-" + std::to_string(index)))) << index;
    driver->pump();
    return driver->grab();
  }
  QRect cell(int index) { return driver->rectOf(keyed("cell-" + std::to_string(index))); }

  ScreenSize screen{};
  engine::ValueNotifier<engine::ViewRef> shown;
};

bool near(QColor seen, QRgb expected, int tolerance) {
  const QColor want(expected);
  return std::abs(seen.red() - want.red()) <= tolerance && std::abs(seen.green() - want.green()) <= tolerance &&
         std::abs(seen.blue() - want.blue()) <= tolerance;
}

// Some pixel inside `area` differs from its first one: something is drawn there.
bool varied(const QImage& image, const QRect& area) {
  const QColor first = image.pixelColor(area.topLeft());
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x)
      if (image.pixelColor(x, y) != first) return true;
  return false;
}

TEST_F(TileViewsWindowTest, RepresentativeViewsDrawTheirFaceAndTitleOnPhoneAndTablet) {
  constexpr QRgb primary = 0xFF009967;
  struct Case {
    int index;
    double atX, atY;  // where the face shows, as shares of the tile's tap area
    QRgb colour;
    int tolerance;
    bool titleInk;
  };
  const std::vector<Case> cases = {
      {6, 0.5, 0.15, primary, 2, true},      // filled primary
      {7, 0.5, 0.15, 0xFFA6DBCA, 12, true},  // primary at 35 % half-way along its wash, over white
      {20, 0.15, 0.5, 0xFF141821, 2, false},  // the frame's dark panel (the title is white on white here)
      {24, 0.5, 0.15, 0xFF000000, 2, true},
      {27, 0.5, 0.15, primary, 2, true},
      {31, 0.5, 0.15, 0xFFE3F4D7, 6, true},  // half-way between its two greens
      {45, 0.5, 0.15, primary, 2, true},     // the underlay shows through the see-through face
      {60, 0.5, 0.15, 0xFFFFFFFF, 2, true},
  };
  for (auto [width, height] : {std::pair{400, 800}, std::pair{1000, 1400}}) {
    useScreen(width, height);
    for (const Case& c : cases) {
      SCOPED_TRACE(std::to_string(width) + " wide, theme " + std::to_string(c.index));
      const QImage image = draw(c.index);
      const QRect area = driver->rectOf(keyed("tile-Notes"));
      ASSERT_FALSE(area.isEmpty());
      EXPECT_TRUE(cell(c.index).contains(area));
      const QPoint probe(area.left() + static_cast<int>(area.width() * c.atX), area.top() + static_cast<int>(area.height() * c.atY));
      EXPECT_TRUE(near(image.pixelColor(probe), c.colour, c.tolerance)) << std::hex << image.pixelColor(probe).rgba();
      if (c.titleInk) {
        EXPECT_TRUE(varied(image, driver->rectOf(text("Notes")))) << "the title is drawn";
      }
    }
    draw(7).save(QString(BF_TEST_OUTPUT_DIR "/tile_view_") + QString::number(width) + ".png");
  }
}

TEST_F(TileViewsWindowTest, EveryOtherThemesTileLooksUnlikeTheFirstThemes) {
  useScreen(400, 800);
  const QImage first = draw(0).copy(cell(0));
  for (int index = 1; index < themeCount; ++index) {
    // These take the first theme's view.
    if (index == 18 || index == 19 || index == 69) continue;
    SCOPED_TRACE(index);
    const QImage drawn = draw(index).copy(cell(index));
    EXPECT_NE(drawn, first);
  }
}

}  // namespace
}  // namespace app
