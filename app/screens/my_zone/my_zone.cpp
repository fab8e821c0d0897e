#include "app/screens/my_zone/my_zone.h"

#include "app/screens/catalogue/course_lists.h"
#include "app/screens/test_series/test_series_lists.h"
#include "app/ui/tab_layout/tab_layout.h"

namespace app {

engine::ViewRef MyZone::build(engine::BuildContext&) const {
  // Each tab's page loads its own list; the course list shows without its own app bar here.
  auto courses = std::make_shared<MyCourses>(MyCoursesOptions{.showAppBar = false});
  auto tests = std::make_shared<MyTestSeries>();
  return TabLayout({.title = title,
                    .tabs = {{"Courses", courses}, {"Tests", tests}},
                    .initialIndex = 0,
                    .useNestedScroll = true,
                    .marqueeTitle = false,
                    .useButtonsTabBar = true});
}

}  // namespace app
