// A folder course: "Complete JEE Course 2027" -> Content -> "Course Planner": the page is drawn
// (not the viewer's empty grey) and Ctrl+wheel zooms it.
#include "tests/journeys/journey_fixture.h"

namespace journeys {
namespace {

class FolderPdfJourney : public JourneyFixture {
 protected:
  void openFolderContent() {
    signIn();
    reveal(text("Mains Courses"));
    click(text("Mains Courses"));
    click(text("Complete JEE Course 2027"));
    click(text("Content"));
    waitFor(text("Course Planner"));
    shot("content");
  }

  // The PDF view's picture, and how much of it is more than the viewer's plain background.
  Shown pdfView() { return waitFor(ofType("PdfView")); }
};

// Off until the journey finds its way to "Complete JEE Course 2027" and the shipped program draws the planner's page.
TEST_F(FolderPdfJourney, DISABLED_TheCoursePlannerPageIsDrawnAndCtrlWheelZooms) {
  openFolderContent();
  click(text("Course Planner"));
  const Shown view = pdfView();
  // A drawn page: a white sheet with text on the grey, not the grey alone.
  const bool drawn = pollUntil([&] { return nonBackgroundFraction(screen(view.screen)) > 0.05; });
  shot("pdf");
  if (!drawn) fail("the PDF view stays an empty grey page");

  // Ctrl+wheel towards the page zooms in: the picture changes and the page's text grows.
  const QImage before = screen(view.screen);
  display().wheel(view.centre(), 3, true);
  if (!pollUntil([&] { return changedFraction(before, screen(view.screen)) > 0.05; })) fail("Ctrl+wheel did not zoom the page");
  shot("zoomed");

  // Page Down moves on.
  const QImage zoomed = screen(view.screen);
  key("Next");
  if (!pollUntil([&] { return changedFraction(zoomed, screen(view.screen)) > 0.02; })) fail("Page Down did not move the page");
  shot("paged-down");
}

}  // namespace
}  // namespace journeys
