#include "app/screens/catalogue/course_openers.h"

#include "app/helpers/course_payment_request.h"
#include "app/helpers/error_text.h"
#include "app/helpers/payment_helper.h"
#include "app/helpers/folder_course_helper.h"
#include "app/helpers/page_route.h"
#include "app/helpers/pc3_course_helper.h"
#include "app/helpers/ui_helper_dialogs.h"
#include "app/main.h"
#include "app/models/catalogue/carried_value.h"
#include "app/screens/course_details/course_details.h"
#include "app/screens/folder_courses/folder_course_page.h"
#include "app/screens/home/placeholders/pending_screen.h"
#include "engine/nav/navigator.h"
#include "platform/text/number_text.h"

namespace app::catalogue {

namespace {

void openPending(engine::BuildContext& context, std::string screen, const models::AllCourseData& course,
                 std::vector<std::pair<std::string, std::string>> values = {}) {
  values.insert(values.begin(), {"courseId", models::textForm(course.id)});
  moveTo(context, std::make_shared<PendingScreen>(
                      std::move(screen), PendingScreenOptions{.title = models::textForm(course.courseName), .values = std::move(values)}));
}

// The checks before any purchase: payment allowed, and a price that is no negative mark of an
// unpaid course.
bool mayBuy(engine::BuildContext& context, const models::AllCourseData& course) {
  if (!course.allowPayment.isNull() && models::textForm(course.allowPayment) == "0") {
    UIHelper::showMessage(context, "Purchase is disabled for this item");
    return false;
  }
  const double price = platform::tryParseDouble(models::textForm(course.price)).value_or(0);
  if (price < 0 && platform::tryParseInt(models::textForm(course.isPaid)).value_or(0) == 0) {
    UIHelper::showMessage(context, "Price of this course is invalid");
    return false;
  }
  return true;
}

}  // namespace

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
  // An own course with nothing to choose goes to the payment at once; the plan and add-on sheets
  // and the linked courses' way belong to the course purchase flow.
  if (what == PurchaseOf::ownCourse && buysWithoutChoices(course, false)) {
    if (mayBuy(context, course)) PaymentHelper().handlePurchase(context, coursePaymentRequest(course, false, std::nullopt));
    return;
  }
  if (what == PurchaseOf::linkedCourse)
    openPending(context, "CoursePurchase", course, {{"isLinkedCourse", "true"}});
  else
    openPending(context, "CoursePurchase", course);
}

void startPurchase(engine::BuildContext& context, const models::AllCourseData& course,
                   const std::optional<models::PricingPlan>& preSelectedPricingPlan) {
  openPending(context, "CoursePurchase", course,
              {{"preSelectedPricingPlan", preSelectedPricingPlan ? models::textForm(preSelectedPricingPlan->id) : ""}});
}

void buyCourseForFree(engine::BuildContext& context, const models::AllCourseData& course) {
  openPending(context, "FreeEnrolment", course);
}

engine::Future<bool> switchBaseFor(engine::BuildContext& context, std::string encipheredApiUrl, std::string linkedCourseId) {
  if (linkedCourseId.empty()) {
    restoreBaseUrl();
    co_return true;
  }
  UIHelper::showLoaderDialog(context);
  auto& navigator = engine::Navigator::of(context);
  std::optional<std::string> failure;
  try {
    co_await setNewBaseUrlForLinkedCourses(std::move(encipheredApiUrl), std::move(linkedCourseId));
  } catch (...) {
    failure = errorText(std::current_exception());
  }
  navigator.pop();  // the loader
  if (failure) UIHelper::showMessage(context, *failure);
  co_return !failure;
}

}  // namespace app::catalogue
