#include "app/screens/catalogue/course_openers.h"

#include "app/helpers/page_route.h"
#include "app/main.h"
#include "app/models/catalogue/carried_value.h"
#include "app/screens/home/placeholders/pending_screen.h"

namespace app::catalogue {

namespace {

void openPending(engine::BuildContext& context, std::string screen, const models::AllCourseData& course,
                 std::vector<std::pair<std::string, std::string>> values = {}) {
  values.insert(values.begin(), {"courseId", models::textForm(course.id)});
  moveTo(context, std::make_shared<PendingScreen>(
                      std::move(screen), PendingScreenOptions{.title = models::textForm(course.courseName), .values = std::move(values)}));
}

}  // namespace

void viewCourse(engine::BuildContext& context, const models::AllCourseData& course) {
  openPending(context, "CourseScreen", course);
}

void openFolderCourse(engine::BuildContext& context, const models::AllCourseData& course) {
  openPending(context, "FolderLevelCoursesDetailScreen", course, {{"initialParentId", "-1"}});
}

void openFolderCourseDetail(engine::BuildContext& context, const models::AllCourseData& course) {
  openPending(context, "FolderLevelCoursesDetailScreen", course);
}

void openCourseDetails(engine::BuildContext& context, const std::string& courseId) {
  moveTo(context, std::make_shared<PendingScreen>("CourseDetails", PendingScreenOptions{.values = {{"courseId", courseId}}}));
}

void startPurchase(engine::BuildContext& context, const models::AllCourseData& course) {
  openPending(context, "CoursePurchase", course);
}

void buyCourseForFree(engine::BuildContext& context, const models::AllCourseData& course) {
  openPending(context, "FreeEnrolment", course);
}

void switchBaseFor(const std::string& /*encipheredApiUrl*/, const std::string& linkedCourseId) {
  // The linked institute's switch lands with the linked courses; until then every course opens
  // on the edition's own base.
  if (linkedCourseId.empty()) restoreBaseUrl();
}

}  // namespace app::catalogue
