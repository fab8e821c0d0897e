// A folder course: "Complete JEE Course 2027" -> Content -> "Course Planner": the page is drawn
// (not the viewer's empty grey), Ctrl+wheel zooms it and Page Down pages through it.
#include <utility>

#include "tests/journeys/journey_fixture.h"
#include "tests/journeys/pdf_page.h"

namespace journeys {
namespace {

class FolderPdfJourney : public JourneyFixture {
 protected:
  void openFolderContent() {
    signIn();
    openMainsCourse("Complete JEE Course 2027");
    click(text("Content"));
    waitFor(text("Course Planner"));
    shot("content");
  }

  // Without an in-app renderer in this edition every PDF is shown by the web viewer page: the
  // planner's view, once its page is drawn.
  Shown openPlanner() {
    openFolderContent();
    click(text("Course Planner"));
    const Shown view = waitFor(ofType("PdfWebView"));
    // Seen twice in a row: the viewer has finished drawing it.
    bool once = false;
    const bool drawn = pollUntil([&] {
      const bool now = sheetOnGrey(screen(view.screen));
      return std::exchange(once, now) && now;
    }, kPdfDrawnLimitMs);
    shot("pdf");
    if (!drawn) fail("the PDF view shows no page on the viewer's grey");
    return view;
  }
};

TEST_F(FolderPdfJourney, TheCoursePlannerPageIsDrawnAndCtrlWheelZooms) {
  const Shown view = openPlanner();
  // Ctrl+wheel towards the page zooms in: the text and the gap between the pages move away, and
  // the enlarged sheet keeps the view.
  const QImage fitted = screen(view.screen);
  display().wheel(view.centre(), 3, true);
  const bool zoomed = pollUntil([&] {
    const QImage now = screen(view.screen);
    return changedFraction(fitted, now) > 0.02 && whiteFraction(now) > 0.5;
  });
  if (!zoomed) fail("Ctrl+wheel did not zoom the page");
  shot("zoomed");
}

TEST_F(FolderPdfJourney, PageDownPagesThroughThePlanner) {
  const Shown view = openPlanner();
  // The click goes round the X server and the browser's own process before the page holds the
  // keyboard: the journey waits for that, not for the frame to be still.
  const auto focusPage = [&] {
    clickAt(view.centre());
    if (!pollUntil([&] { return waitFor(ofType("PdfWebView")).keyboard; })) fail("a click on the page did not give it the keyboard");
  };
  focusPage();
  const QImage first = screen(view.screen);
  // The viewer's page script may still be starting when the widget has the keyboard, and a click
  // it took before its page was in place leaves the keys with the outer page: the student clicks
  // the page again and presses the key again. Each press waits for the page to move as long as
  // any step of a journey may take: the viewer redraws slowly on a loaded machine.
  bool moved = false;
  for (int press = 0; press < 3 && !moved; ++press) {
    if (press > 0) focusPage();
    key("Next");
    moved = pollUntil([&] { return changedFraction(first, screen(view.screen)) > 0.05; });
  }
  if (!moved) fail("Page Down did not move the page");
  shot("paged-down");
}

}  // namespace
}  // namespace journeys
