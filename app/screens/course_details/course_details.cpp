/*
 * Builds a course's sales page from a record the caller already has or from one fetched by id.
 * Building the view sends PaidCoursesBloc one of two load events, and the body is drawn only from
 * the bloc's states, even when the record was given, so there is one path to the screen. Prices
 * are shown as the text they came in; they are read as numbers only to decide whether the list
 * price appears.
 */
#include "app/screens/course_details/course_details.h"

#include <cmath>
#include <cstdlib>

#include "app/blocs/paid_courses/paid_courses_bloc.h"
#include "app/helpers/blank_text.h"
#include "app/main.h"
#include "app/models/catalogue/carried_value.h"
#include "app/screens/catalogue/all_course_card.h"
#include "app/screens/catalogue/course_openers.h"
#include "app/screens/course_purchase/featured_discount_coupons.h"
#include "app/ui/buttons.h"
#include "app/ui/custom_scaffold.h"
#include "app/ui/image_builder.h"
#include "app/ui/state_views.h"
#include "engine/nav/will_pop_scope.h"
#include "engine/views/bloc_builder.h"
#include "engine/widgets/widgets.h"

using namespace engine;

namespace app {

namespace {

using models::textForm;

// A text read as a whole number: the integer part of any decimal form; none when unreadable.
std::optional<long long> wholeNumber(const std::optional<std::string>& text) {
  if (!text || text->empty()) return std::nullopt;
  const char* begin = text->c_str();
  char* end = nullptr;
  // strtod skips leading spaces and leaves `end` at the first character it could not read. The
  // loop then passes trailing spaces, so " 499.00 " is readable.
  const double value = std::strtod(begin, &end);
  while (end && *end == ' ') ++end;
  // Nothing read, text left over as in "499 only", and the infinities and NaN that strtod accepts
  // as words all count as unreadable.
  if (end == begin || (end && *end != '\0') || !std::isfinite(value)) return std::nullopt;
  // Truncation goes toward zero: "499.99" gives 499.
  return static_cast<long long>(std::trunc(value));
}

// Keeps a JSON null apart from its text form, so that showMrp sees a missing price as absent.
std::optional<std::string> textOf(const models::JsonValue& value) {
  if (value.isNull()) return std::nullopt;
  return textForm(value);
}

const TextStyle kPriceStyle{.color = Color(0xFF222222), .fontSize = 18, .fontWeight = FontWeight::bold};

ViewRef priceLine(const models::AllCourseData& course) {
  const std::string price = textForm(course.price);
  Views parts;
  if (CourseDetails::showMrp(textOf(course.price), textOf(course.mrp))) {
    parts.push_back(Text("₹" + textForm(course.mrp), {.key = ValueKey<std::string>("course-details-mrp"),
                                                     .style = TextStyle{.color = Color(0xFF757575),
                                                                        .decoration = TextDecoration::lineThrough}}));
    parts.push_back(SizedBox({.width = 5}));
  }
  parts.push_back(Text("₹" + price, {.key = ValueKey<std::string>("course-details-price"), .style = kPriceStyle}));
  return Padding({.padding = EdgeInsets::symmetric(0, 6), .child = Row({.children = std::move(parts)})});
}

ViewRef coursePage(BuildContext& context, const models::AllCourseData& course) {
  Views block{Text(textForm(course.courseName),
                   {.style = TextStyle{.color = Color(0xFF333333), .fontSize = 18, .fontWeight = FontWeight::bold}}),
              SizedBox({.height = 5}), Html(textForm(course.courseDescription)), SizedBox({.height = 10}),
              priceLine(course), std::make_shared<FeaturedDiscountCoupons>(course)};
  for (const auto* feature : {&course.courseFeature1, &course.courseFeature2, &course.courseFeature3,
                              &course.courseFeature4, &course.courseFeature5})
    block.push_back(FeatureWidget(textForm(*feature)));
  block.push_back(SizedBox({.height = 20}));
  // The test is on the text, so only exactly "-3" drops the button; "-3.00" would keep it. The
  // handler holds its own copy of the course, as the bloc's state may have changed by the time of
  // the tap.
  if (textForm(course.price) != "-3")
    block.push_back(PrimaryButton({.onPressed = [&context, course] { catalogue::startPurchase(context, course); },
                                   .text = "Buy Now",
                                   .isFullWidth = true}));
  block.push_back(SizedBox({.height = 20}));
  auto picture = ClipRRect({.borderRadius = BorderRadius::circular(7),
                            .child = AspectRatio({.aspectRatio = 16.0 / 9.0,
                                                  .child = ImageBuilder({.imageUrl = textForm(course.courseThumbnail)})})});
  return SingleChildScrollView(
      Column({.crossAxisAlignment = CrossAxisAlignment::stretch,
              .mainAxisSize = MainAxisSize::min,
              .children = {picture, SizedBox({.height = 20}),
                           Padding({.padding = EdgeInsets::symmetric(15, 0),
                                    .child = Column({.crossAxisAlignment = CrossAxisAlignment::stretch,
                                                     .mainAxisSize = MainAxisSize::min,
                                                     .children = std::move(block)})})}}),
      {.key = ValueKey<std::string>("course-details-page")});
}

// The id is trimmed first, so one made of spaces or " -1 " also selects the given record.
bool showsGivenRecord(const std::optional<std::string>& courseId) {
  if (!courseId) return true;
  const std::string id = trimmed(*courseId);
  return id.empty() || id == "-1";
}

}  // namespace

// Price "499.00" with mrp "999" compares 499 and 999 and gives true. Price "499.20" with mrp
// "499.90" becomes 499 on both sides and gives false, as does a price of "0".
bool CourseDetails::showMrp(const std::optional<std::string>& price, const std::optional<std::string>& mrp) {
  const auto listPrice = wholeNumber(mrp);
  const auto salePrice = wholeNumber(price);
  if (!listPrice || !salePrice) return false;
  if (*salePrice >= *listPrice || *listPrice <= 0) return false;
  return *salePrice > 0;
}

ViewRef CourseDetails::build(BuildContext& context) const {
  auto& bloc = context.read<PaidCoursesBloc>();
  // The given record is used only when the id names no course and a record exists. With neither,
  // the request goes out with the id as it is, or "" when absent. The event is sent from build, so
  // a rebuild of this view loads again.
  if (showsGivenRecord(courseId) && course)
    bloc.add(LoadCourseByModel{*course});
  else
    bloc.add(LoadCourseById{courseId.value_or("")});
  auto body = BlocBuilder<PaidCoursesBloc>(
      [](BuildContext& context, const PaidCoursesState& state) -> ViewRef {
        if (const auto* loaded = std::get_if<CourseByIdLoaded>(&state)) {
          // front() below needs at least one course, so an empty answer has to be caught here.
          if (loaded->courses.empty()) return NoData({.message = "No Course"});
          return coursePage(context, loaded->courses.front());
        }
        if (std::holds_alternative<CourseError>(state)) return Offline();
        return Loading();
      },
      {.buildWhen = [](const PaidCoursesState&, const PaidCoursesState& next) {
        // Other states of the bloc are passed over. Without this filter they would reach the last
        // return of the builder and replace a loaded page with the loading view.
        return std::holds_alternative<CourseByIdLoaded>(next) || std::holds_alternative<CourseError>(next) ||
               std::holds_alternative<CoursesLoading>(next);
      }});
  // restoreBaseUrl runs before the page closes; true then lets the pop go ahead.
  return WillPopScope({.onWillPop = []() -> Future<bool> {
                         restoreBaseUrl();
                         co_return true;
                       },
                       .child = CustomScaffold({.body = body, .backgroundColor = Colors::white})});
}

}  // namespace app
