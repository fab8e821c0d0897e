// Ways into screens from the home shell: My Zone's course list, a search result, and the guest
// way in from the sign-in page.
#include "tests/journeys/journey_fixture.h"

namespace journeys {
namespace {

using ShellEntriesJourney = JourneyFixture;

TEST_F(ShellEntriesJourney, MyZoneListsTheCoursesAndASearchResultOpensItsCourse) {
  signIn();
  click(withKey("home-drawer-button"));
  click(withKey("drawer-My Zone"));
  click(text("Courses"));
  waitFor(text("Chemistry Notes"));
  shot("my-zone-courses");
  // Back on the home, under the drawer that opened My Zone; Escape closes that too.
  key("Escape");
  waitFor(ofType("NavDrawer"));
  key("Escape");
  waitUntilGone(ofType("NavDrawer"));

  click(withKey("toolbar-search-button"));
  waitFor(withKey("search-field"));
  settle();
  type("Maths");
  key("Return");
  // Folder courses are the "Courses" group; the first tab is the tests'.
  click(text("Courses (1)"));
  click(text("Foundation Maths"));
  waitFor(ofType("FolderLevelCourseOverViewScreen"));
  shot("search-result-course");
}

TEST_F(ShellEntriesJourney, AGuestGetsInFromTheOpening) {
  startJourney();
  click(text("Login"));
  click(text("Continue as Guest"));
  waitFor(ofType("Home"));
  shot("guest-home");
}

}  // namespace
}  // namespace journeys
