/*
 * Builds a course card from top to bottom: picture, name with the share control, price, feature
 * lines, then one of two button layouts. Whether the course counts as bought is read from its
 * isPaid value, and a price of "-10" marks it as free, which hides the price and changes the
 * buttons. The card hands its course to the chosen layout, whose buttons pass it on to the shared
 * openers and purchase functions. The views keep no state of their own, so a changed course needs
 * a new card.
 */
#include "app/screens/catalogue/all_course_card.h"

#include "app/helpers/share_links.h"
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

// The card's two tests of "bought": the price line uses the text form, the features and the
// actions the raw number 0.
bool notBoughtByText(const models::AllCourseData& course) { return textForm(course.isPaid) != "1"; }
// The type is tested as well as the value: the number 0 passes, while the string "0" and null do
// not. A course with the string "0" therefore gets a price line from the test above, but no
// features, and the "View Course" button.
bool isPaidNumberZero(const models::AllCourseData& course) {
  const auto& value = course.isPaid.json();
  return value.is_number() && value == 0;
}
// Only the exact string "-10" means free; the number -10 does not. The type test has to come
// first, because get_ref throws when the value is not a string.
bool isFree(const models::AllCourseData& course) {
  const auto& price = course.price.json();
  return price.is_string() && price.get_ref<const std::string&>() == "-10";
}

const IconData kCheck{0xe156, "MaterialIcons", "check"};

}  // namespace

ViewRef AllCourseCard::build(BuildContext& context) const {
  const std::string& name = catalogue::requireShownText(course.courseName, "course_name");
  Views children{catalogue::courseThumbnail(course.courseThumbnail), SizedBox({.height = 10}),
                 Row({.children = {Expanded({.child = Text(name, {.style = catalogue::kTitleStyle})}),
                                   UIHelper::buildShareWidget(AppLinkType::course, context, textForm(course.id), name)}})};
  // With isPaid 0 and price "499" the line reads "₹499"; with price "-10" it is left out.
  if (notBoughtByText(course) && !isFree(course))
    children.push_back(Padding({.padding = EdgeInsets::only(0, 6, 0, 0),
                                .child = Text("₹" + textForm(course.price),
                                              {.key = ValueKey<std::string>("course-price"), .style = catalogue::kTitleStyle})}));
  // Taken once for both the features and the buttons below, so these two parts of the card cannot
  // disagree.
  const bool notPaid = isPaidNumberZero(course);
  if (notPaid) {
    // All five features must be showable here, as one that is not fails the whole card. For a
    // course that skips this branch they are not looked at.
    for (const auto* feature : {&course.courseFeature1, &course.courseFeature2, &course.courseFeature3,
                                &course.courseFeature4, &course.courseFeature5})
      children.push_back(FeatureWidget(catalogue::requireShownText(*feature, "course_feature")));
  }
  children.push_back(SizedBox({.height = 10}));
  if (notPaid)
    children.push_back(NotPaidLayout(course));
  else
    children.push_back(PaidLayout(course));
  return catalogue::courseBox(context, Column({.crossAxisAlignment = CrossAxisAlignment::stretch,
                                      .mainAxisSize = MainAxisSize::min,
                                      .children = std::move(children)}));
}

ViewRef PaidLayout::build(BuildContext& context) const {
  // The press comes after build() has returned, so the handler keeps its own copy of the course
  // instead of reaching into this view. The context is held by reference and must outlive the
  // button. Comparing the text form lets both 1 and "1" open the folder page; any other value
  // opens the classic one.
  auto course = this->course;
  return PrimaryButton({.onPressed = [&context, course] {
                          if (textForm(course.folderWiseCourse) == "1")
                            catalogue::openFolderCourse(context, course);
                          else
                            catalogue::viewCourse(context, course);
                        },
                        .text = "View Course",
                        .isFullWidth = true});
}

ViewRef NotPaidLayout::build(BuildContext& context) const {
  auto course = this->course;
  // Worked out once and captured, so the second button's label and its action always match: "Buy
  // for Free" buys, "View Demo" opens the course.
  const bool free = isFree(course);
  auto details = SecondaryButton({.onPressed = [&context, course] {
                                    catalogue::openCourseDetails(context, course);
                                  },
                                  .text = "View Details",
                                  .isFullWidth = true,
                                  .fontSize = 14});
  auto second = SecondaryButton({.onPressed = [&context, course, free] {
                                   if (free)
                                     catalogue::buyCourseForFree(context, course);
                                   else
                                     catalogue::viewCourse(context, course);
                                 },
                                 .text = free ? "Buy for Free" : "View Demo",
                                 .isFullWidth = true,
                                 .fontSize = 14});
  Views rows{Row({.children = {Expanded({.child = details}), SizedBox({.width = 10}), Expanded({.child = second})}})};
  // The button may come back null; then the column holds just the row of two, without the gap that
  // would go above a third button.
  if (auto buy = catalogue::buyNowButton(free, [&context, course] { catalogue::startPurchase(context, course); }))
    rows.insert(rows.end(), {SizedBox({.height = 8}), std::move(buy)});
  return Column({.crossAxisAlignment = CrossAxisAlignment::stretch, .mainAxisSize = MainAxisSize::min, .children = std::move(rows)});
}

ViewRef FeatureWidget::build(BuildContext&) const {
  auto tick = Container({.width = 16,
                         .height = 16,
                         .decoration = BoxDecoration{.color = Color(0xFF2E7D32), .shape = BoxShape::circle},
                         .alignment = Alignments::center,
                         .child = Icon(kCheck, {.size = 12, .color = Colors::white})});
  // Aligning to the start keeps the tick beside the first line when the text wraps to two.
  // Expanded gives the text a bounded width, which the ellipsis needs.
  return Padding({.padding = EdgeInsets::only(0, 6, 0, 0),
                  .child = Row({.crossAxisAlignment = CrossAxisAlignment::start,
                                .children = {tick, SizedBox({.width = 8}),
                                             Expanded({.child = Text(feature, {.style = TextStyle{.color = Color(0xFF757575), .fontSize = 14},
                                                                              .maxLines = 2,
                                                                              .overflow = TextOverflow::ellipsis})})}})});
}

}  // namespace app
