#pragma once

#include <optional>
#include <string>

#include "app/models/catalogue/all_course_data.h"
#include "app/models/payments/pricing_plan.h"
#include "engine/core/future.h"
#include "engine/views/build_context.h"

// Where the course lists lead: the course pages, the details page and the purchase flow.
namespace app::catalogue {

// The classic course page (a course that is not bought shows only its demo tabs there).
void viewCourse(engine::BuildContext& context, const models::AllCourseData& course);
// A folder-level course from its top folder.
void openFolderCourse(engine::BuildContext& context, const models::AllCourseData& course);
// The folder-level course page itself, pushed (the Overview tab kept).
void openFolderCourseDetail(engine::BuildContext& context, const models::AllCourseData& course);
void openCourseDetails(engine::BuildContext& context, const std::string& courseId);
// The details page of a course already in hand: no request is made.
void openCourseDetails(engine::BuildContext& context, const models::AllCourseData& course);
// A linked course: the own back-end sells the course's "linked_course_id" as a linked-course item.
enum class PurchaseOf { ownCourse, linkedCourse };
void startPurchase(engine::BuildContext& context, const models::AllCourseData& course, PurchaseOf what = PurchaseOf::ownCourse);
// Buying with a plan chosen beforehand (none: the purchase flow offers the plans).
void startPurchase(engine::BuildContext& context, const models::AllCourseData& course,
                   const std::optional<models::PricingPlan>& preSelectedPricingPlan);
void buyCourseForFree(engine::BuildContext& context, const models::AllCourseData& course);
// Points the API at a linked institute's base for a bought linked course, waiting under the
// loader (false, with the failure shown, when the switch did not happen); the edition's own base
// for any other.
engine::Future<bool> switchBaseFor(engine::BuildContext& context, std::string encipheredApiUrl, std::string linkedCourseId);

}  // namespace app::catalogue
