/*
 * Renders the code entry screen in a real Qt view, saves the picture and measures the four cells
 * in its pixels. The cells are found by colour alone: runs gives the stretches of fill and border
 * along one line, a scan from the top finds a row crossing four of them, and the sizes are then
 * taken through the cells' middles.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <filesystem>
#include <vector>

#include "app/blocs/otp_authentication/otp_authentication_bloc.h"
#include "app/screens/otp/otp_authentication.h"
#include "engine/nav/application.h"
#include "engine/qt/view_controller.h"
#include "engine/views/provider.h"
#include "tests/app/config/test_edition.h"
#include "tests/engine/qt/qt_test_app.h"

namespace app {
namespace {

struct Span {
  int first = -1, last = -1;  // inclusive
  // Both ends count, so 10 to 85 is 76 pixels.
  int size() const { return last - first + 1; }
};

// Stretches of `fill` along a row (or a column) of the picture, with the cells' border pixels
// either side counted in.
std::vector<Span> runs(const QImage& image, bool alongRow, int at, QRgb fill, QRgb border) {
  std::vector<Span> found;
  const int length = alongRow ? image.width() : image.height();
  bool inside = false;
  for (int i = 0; i < length; ++i) {
    const QRgb pixel = alongRow ? image.pixel(i, at) : image.pixel(at, i);
    // A border pixel counts inside a stretch, or just before one when the next pixel is fill. With
    // B for border and F for fill, BFFFB is one stretch of 5 and a lone B is none. The check
    // against the length keeps the look ahead inside the picture.
    const bool part = pixel == fill || (inside && pixel == border) || (!inside && pixel == border && i + 1 < length &&
                                                                         (alongRow ? image.pixel(i + 1, at) : image.pixel(at, i + 1)) == fill);
    if (part && !inside) found.push_back({i, i});
    if (part) found.back().last = i;
    inside = part;
  }
  return found;
}

TEST(OtpScreenshot, FourCellsOfTheEditionsPinLook) {
  testing::freshBrightfenConfig();
  engine::testing::qtTestApp();
  engine::ViewController controller(engine::ViewControllerOptions{.appLibrary = std::nullopt});
  controller.resize(400, 1600);  // tall enough for the edition's header above the cells
  controller.show();
  // The test keeps its own pointer to the bloc, so that it can close it at the end.
  auto bloc = std::make_shared<OtpAuthenticationBloc>(NetworkHelper());
  controller.setRootView(engine::BlocProvider<OtpAuthenticationBloc>(
      {.create = [bloc](engine::BuildContext&) { return bloc; },
       .child = engine::Application({.home = OtpAuthentication("9876543210", false)})}));
  for (int i = 0; i < 3; ++i) {
    QCoreApplication::processEvents();
    controller.renderFrame();
  }
  // RGB32 pixels read back with full alpha, as qRgb makes them, so whole values can be compared.
  const QImage image = controller.grab().toImage().convertToFormat(QImage::Format_RGB32);
  ASSERT_TRUE(image.save(QString::fromStdString((std::filesystem::path(BF_TEST_OUTPUT_DIR) / "otp_screen.png").string())));

  const QRgb fill = qRgb(0xF7, 0xF7, 0xF7), border = qRgb(0xAE, 0xAE, 0xAE);
  // The row through the cells' middles: the first row holding four stretches of the fill.
  int middle = -1;
  std::vector<Span> across;
  for (int y = 0; y < image.height() && middle < 0; ++y) {
    auto row = runs(image, true, y, fill, border);
    if (row.size() == 4 && row[0].size() > 60) {
      // Step down to the middle of the cells.
      const auto column = runs(image, false, (row[0].first + row[0].last) / 2, fill, border);
      for (const Span& r : column)
        if (r.first <= y && y <= r.last) middle = (r.first + r.last) / 2;
    }
  }
  ASSERT_GE(middle, 0) << "no row of four cells drawn";
  across = runs(image, true, middle, fill, border);
  ASSERT_EQ(across.size(), 4u);
  for (const Span& cell : across) {
    SCOPED_TRACE(cell.first);
    EXPECT_NEAR(cell.size(), 76, 1);
    const auto down = runs(image, false, (cell.first + cell.last) / 2, fill, border);
    const Span* mine = nullptr;
    for (const Span& r : down)
      if (r.first <= middle && middle <= r.last) mine = &r;
    ASSERT_TRUE(mine);
    EXPECT_NEAR(mine->size(), 56, 1);
  }
  bloc->close();
}

}  // namespace
}  // namespace app
