/*
 * Leads from a course list to what comes next: pushing a page, handing the course to a helper,
 * starting a purchase or changing the API base. switchBaseFor alone returns a result; the other
 * functions start their work and give the caller nothing to wait for. A linked course needs that
 * result awaited first, because the pages opened afterwards talk to whichever base is then set.
 */
#include "app/screens/catalogue/course_openers.h"

#include "app/helpers/course_purchase_helper.h"
#include "app/helpers/error_text.h"
#include "app/helpers/folder_course_helper.h"
#include "app/helpers/page_route.h"
#include "app/helpers/pc3_course_helper.h"
#include "app/helpers/ui_helper_dialogs.h"
#include "app/main.h"
#include "app/screens/course_details/course_details.h"
#include "app/screens/folder_courses/folder_course_page.h"
#include "engine/nav/navigator.h"

namespace app::catalogue {

void viewCourse(engine::BuildContext& context, const models::AllCourseData& course) {
  PC3CourseHelper::viewCourse(context, course).detach();
}

void openFolderCourse(engine::BuildContext& context, const models::AllCourseData& course) {
  FolderCourseHelper::openCourse(context, course, "-1", false, false).detach();
}

void openFolderCourseDetail(engine::BuildContext& context, const models::AllCourseData& course) {
  // Straight to the page: a bought course converted from the student's list carries no "type",
  // so the lists' way in would take it for a folder.
  moveTo(context, std::make_shared<FolderLevelCoursesDetailScreen>(course, false));
}

void openCourseDetails(engine::BuildContext& context, const std::string& courseId) {
  moveTo(context, std::make_shared<CourseDetails>(CourseDetailsOptions{.courseId = courseId}));
}

void openCourseDetails(engine::BuildContext& context, const models::AllCourseData& course) {
  moveTo(context, std::make_shared<CourseDetails>(CourseDetailsOptions{.courseId = "-1", .course = course}));
}

void startPurchase(engine::BuildContext& context, const models::AllCourseData& course, PurchaseOf what) {
  // A call with just a context and a course lands here, because `what` has a default and the plan
  // overload needs its third argument.
  CoursePurchaseHelper().startPurchase(context, course, {.isLinkedCourse = what == PurchaseOf::linkedCourse});
}

void startPurchase(engine::BuildContext& context, const models::AllCourseData& course,
                   const std::optional<models::PricingPlan>& preSelectedPricingPlan) {
  CoursePurchaseHelper().startPurchase(context, course, {.preSelectedPricingPlan = preSelectedPricingPlan});
}

void buyCourseForFree(engine::BuildContext& context, const models::AllCourseData& course) {
  // A failure has been shown to the student already.
  CoursePurchaseHelper().buyCourseForFree(context, course).ignore();
}

engine::Future<bool> switchBaseFor(engine::BuildContext& context, std::string encipheredApiUrl, std::string linkedCourseId) {
  // Without a linked id the edition's own base is put back, so a base set for a linked course
  // opened earlier does not stay in force. No loader appears on this path.
  if (linkedCourseId.empty()) {
    restoreBaseUrl();
    co_return true;
  }
  UIHelper::showLoaderDialog(context);
  // Taken before the wait, so the pop below needs no lookup through the context afterwards.
  auto& navigator = engine::Navigator::of(context);
  std::optional<std::string> failure;
  try {
    co_await setNewBaseUrlForLinkedCourses(std::move(encipheredApiUrl), std::move(linkedCourseId));
  } catch (...) {
    // Kept as text instead of returning from here: success and failure both have to reach the pop
    // below, or the loader would stay on the screen.
    failure = errorText(std::current_exception());
  }
  navigator.pop();  // the loader
  if (failure) UIHelper::showMessage(context, *failure);
  co_return !failure;
}

}  // namespace app::catalogue
