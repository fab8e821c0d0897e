// A classic course's link row opens its page inside the program, as a student taps it.
#include "tests/journeys/course_journey.h"

namespace journeys {
namespace {

using LinkRowJourney = CourseJourney;

TEST_F(LinkRowJourney, TheFormulaSheetLinkOpensItsPage) {
  openCourse();
  click(text("Formula sheet link"));
  const Shown page = waitFor(ofType("MyWebView"));
  // The page is drawn under the bar: its heading stands out from the page's ground.
  const QRect body = page.screen.adjusted(0, page.screen.height() / 8, 0, 0);
  EXPECT_TRUE(pollUntil([&] { return nonBackgroundFraction(screen(body)) > 0.005; })) << "the page stays blank";
  shot("link-page");
  // The program lives on: back on the topic's list.
  key("Escape");
  waitFor(text(kLecture));
}

}  // namespace
}  // namespace journeys
