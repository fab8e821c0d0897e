// A PDF row of the bought classic course: the row offers its PDFs, and the one picked is drawn.
#include <optional>

#include "tests/journeys/course_journey.h"
#include "tests/journeys/pdf_page.h"

namespace journeys {
namespace {

using CoursePdfJourney = CourseJourney;

TEST_F(CoursePdfJourney, ANotesRowOffersItsPdfAndShowsIt) {
  openCourse();
  waitFor(text("Mole Concept: notes"));
  click(withKey("view-pdf"));  // the row's view-PDF picture; the row itself takes no clicks
  // The sheet's picture under its title is the row's one PDF.
  const Shown title = waitFor(text("View PDF"));
  shot("offered");
  std::optional<Shown> pdf;
  for (const auto& picture : findAll(ofType("GestureDetector")))
    if (picture.screen.top() > title.screen.bottom() && picture.screen.contains(QPoint(title.centre().x(), picture.centre().y()))) pdf = picture;
  if (!pdf) fail("the sheet offers no PDF");
  clickOn(*pdf);
  const Shown view = waitFor(ofType("PdfWebView"));
  if (!pollUntil([&] { return sheetOnGrey(screen(view.screen)); }, kPdfDrawnLimitMs)) fail("the notes' page is not drawn");
  shot("notes");
  const json asked = requestsTo("/files/pdf/mole_concept.pdf");
  EXPECT_FALSE(asked.empty()) << "the row's own file was fetched";
}

}  // namespace
}  // namespace journeys
