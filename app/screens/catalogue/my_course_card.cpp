/*
 * Draws one card for two kinds of record, a purchased course or a course found by search, and
 * decides where its button leads. build picks the branch from the variant, and both branches share
 * cardOf for the layout, so they differ only in the button. A purchased course goes through the
 * base switch and a conversion before its page opens; a search result opens directly. Taps work on
 * copies of the record, not on the card.
 */
#include "app/screens/catalogue/my_course_card.h"

#include <stdexcept>

#include "app/helpers/style_helper.h"
#include "app/models/catalogue/carried_value.h"
#include "app/models/json.h"
#include "app/screens/catalogue/course_openers.h"
#include "app/screens/catalogue/course_views.h"
#include "app/ui/buttons.h"
#include "engine/widgets/widgets.h"

using namespace engine;

namespace app {

namespace {

using models::textForm;

// Null has to become an empty string here, because switchBaseFor reads an empty linked id as "not
// a linked course".
std::string textOrEmpty(const models::JsonValue& value) { return value.isNull() ? "" : textForm(value); }

ViewRef cardOf(BuildContext& context, const models::JsonValue& thumbnail, const models::JsonValue& name,
               const models::JsonValue& expiryDate, const std::string& expiryFlag, ViewRef button) {
  Views children{catalogue::courseThumbnail(thumbnail), SizedBox({.height = 10}),
                 Text(catalogue::requireShownText(name, "course_name"), {.style = catalogue::kTitleStyle})};
  // A missing or wrongly typed date only hides the expiry line, while a bad name or thumbnail
  // fails the whole card.
  const std::string expiry = expiryDate.json().is_string() ? expiryDate.json().get<std::string>() : "";
  // Both conditions must hold: with the date "2030-01-31" and flag "1" the card reads "Expiry Date
  // - 2030-01-31"; with flag "0" or an empty date the line is left out.
  if (!expiry.empty() && expiryFlag == "1")
    children.push_back(Padding({.padding = EdgeInsets::only(0, 6, 0, 0),
                                .child = Text("Expiry Date - " + expiry, {.style = TextStyle{.color = Color(0xFF757575), .fontSize = 14}})}));
  children.push_back(SizedBox({.height = 10}));
  children.push_back(std::move(button));
  return catalogue::courseBox(context, Column({.crossAxisAlignment = CrossAxisAlignment::stretch,
                                               .mainAxisSize = MainAxisSize::min,
                                               .children = std::move(children)}));
}

// A linked course opens only once its institute's switch is done.
Future<void> openPurchased(BuildContext& context, models::MyCourseData course) {
  // `course` is taken by value so that it lives in the coroutine across this wait. On false the
  // student has already seen the failure, so nothing more is opened.
  if (!co_await catalogue::switchBaseFor(context, textOrEmpty(course.apiUrl), textOrEmpty(course.linkedCourseId))) co_return;
  // The course pages take the catalogue's record type, so the purchased record is converted first.
  // The folder flag is still read from the original.
  const auto converted = models::AllCourseData::fromMyCourseData(course);
  if (textForm(course.folderWiseCourse) == "1")
    catalogue::openFolderCourseDetail(context, converted);
  else
    catalogue::viewCourse(context, converted);
}

ViewRef purchased(BuildContext& context, const models::MyCourseData& course, const std::string& flag) {
  // The record is copied into the callback because the tap comes after this build has returned;
  // the context is held by reference and must still exist then.
  auto button = PrimaryButton({.onPressed = [&context, course] { openPurchased(context, course).detach(); },
                               .text = "View Course",
                               .isFullWidth = true});
  return cardOf(context, course.courseThumbnail, course.courseName, course.expiryDate, flag, button);
}

ViewRef searched(BuildContext& context, const models::AllCourseData& course, const std::string& flag) {
  const auto& paid = course.isPaid.json();
  // Only a numeric 0 counts as not bought. A text "0", a null or any other number leads to "View
  // Course".
  const bool notBought = paid.is_number() && paid == 0;
  auto button = PrimaryButton({.onPressed = [&context, course, notBought] {
                                 if (notBought) {
                                   const auto& id = course.id.json();
                                   // Checked on the tap and not in the build, so a numeric id does
                                   // not stop the card from being drawn. A null id passes and is
                                   // sent on as an empty string.
                                   if (!id.is_null() && !id.is_string()) throw models::JsonReadError("\"id\": expected text");
                                   catalogue::openCourseDetails(context, id.is_string() ? id.get<std::string>() : "");
                                 } else {
                                   catalogue::viewCourse(context, course);
                                 }
                               },
                               .text = notBought ? "View Details" : "View Course",
                               .isFullWidth = true});
  return cardOf(context, course.courseThumbnail, course.courseName, course.expiryDate, flag, button);
}

}  // namespace

ViewRef MyCourseCard::build(BuildContext& context) const {
  if (const auto* bought = std::get_if<models::MyCourseData>(&course)) return purchased(context, *bought, expiryFlag);
  return searched(context, std::get<models::AllCourseData>(course), expiryFlag);
}

ViewRef StyleHelper::getMyCourseCard(const models::MyCourseData* course, const models::AllCourseData* searchItem,
                                     const std::string& expiryFlag) {
  // The purchased record wins when both pointers are given. The card copies the record, so the
  // pointers need to be valid only during this call.
  if (course) return std::make_shared<MyCourseCard>(*course, expiryFlag);
  if (!searchItem) throw std::invalid_argument("a course card needs a bought course or a search result");
  return std::make_shared<MyCourseCard>(*searchItem, expiryFlag);
}

}  // namespace app
