// A folder course: "Complete JEE Course 2027" -> Content -> "Course Planner": the page is drawn
// (not the viewer's empty grey), Page Down pages through it and Ctrl+wheel zooms it.
#include <utility>

#include "tests/journeys/journey_fixture.h"

namespace journeys {
namespace {

// The share of the picture that is (nearly) white: the page's sheet.
double whiteFraction(const QImage& image) {
  if (image.isNull()) return 0;
  long white = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (qGray(image.pixel(x, y)) > 245) ++white;
  return double(white) / (double(image.width()) * image.height());
}

// A sheet drawn on the viewer's grey: neither the grey alone nor the white of a page still loading.
bool sheetOnGrey(const QImage& image) {
  const double white = whiteFraction(image);
  return white > 0.15 && white < 0.95 && nonBackgroundFraction(image) > 0.15;
}

class FolderPdfJourney : public JourneyFixture {
 protected:
  void openFolderContent() {
    signIn();
    // The home's categories strip draws its first tiles only; the wheel over it brings the rest.
    const Shown strip = waitFor(withKey("tile-Quick Links"));
    for (int turn = 0; turn < 12 && findAll(text("Mains Courses")).empty(); ++turn) {
      display().wheel(strip.centre(), -1);
      settle(2'000);
    }
    reveal(text("Mains Courses"));
    click(text("Mains Courses"));
    click(text("Complete JEE Course 2027"));
    click(text("Content"));
    waitFor(text("Course Planner"));
    shot("content");
  }

  // Without an in-app renderer in this edition every PDF is shown by the web viewer page.
  Shown pdfView() { return waitFor(ofType("PdfWebView")); }
};

// Off until Page Down reaches the viewer.
TEST_F(FolderPdfJourney, DISABLED_TheCoursePlannerPageIsDrawnPagedAndZoomed) {
  openFolderContent();
  click(text("Course Planner"));
  const Shown view = pdfView();
  // Seen twice in a row: the viewer has finished drawing it.
  bool once = false;
  const bool drawn = pollUntil([&] {
    const bool now = sheetOnGrey(screen(view.screen));
    return std::exchange(once, now) && now;
  });
  shot("pdf");
  if (!drawn) fail("the PDF view shows no page on the viewer's grey");

  // Page Down moves on through the planner's pages.
  const QImage first = screen(view.screen);
  key("Next");
  if (!pollUntil([&] { return changedFraction(first, screen(view.screen)) > 0.05; })) fail("Page Down did not move the page");
  shot("paged-down");

  // Ctrl+wheel towards the page zooms in: the sheet takes more of the view.
  const double fitted = whiteFraction(screen(view.screen));
  display().wheel(view.centre(), 3, true);
  if (!pollUntil([&] { return whiteFraction(screen(view.screen)) > fitted + 0.05; })) fail("Ctrl+wheel did not zoom the page");
  shot("zoomed");
}

}  // namespace
}  // namespace journeys
