/*
 * Builds the detail page of a folder course: a video or picture, name, prices, validity and
 * description scroll together, while a buying footer stays below them when `isPaid` reads "0". The
 * course fields arrive as loose JSON values, so they are turned into text first and most choices
 * are made by comparing that text. The formatting functions for dates, discount and validity only
 * return strings; the page and its price row place those in the view. The footer decides by itself
 * which purchase buttons fit the course.
 */
#include "app/screens/folder_courses/folder_course_overview.h"

#include <chrono>
#include <cstdio>

#include "app/config/flavor_config.h"
#include "app/helpers/date_helpers.h"
#include "app/helpers/empty_tests.h"
#include "app/helpers/link_launcher.h"
#include "app/helpers/price_format.h"
#include "app/helpers/strings.h"
#include "app/helpers/ui_helper_dialogs.h"
#include "app/models/catalogue/carried_value.h"
#include "app/models/json.h"
#include "app/screens/catalogue/course_openers.h"
#include "app/screens/folder_courses/folder_level_course_tile.h"
#include "app/screens/course_purchase/featured_discount_coupons.h"
#include "app/screens/course_purchase/installment_screen.h"
#include "app/screens/video_player/general_video_player.h"
#include "app/helpers/page_route.h"
#include "app/ui/buttons.h"
#include "app/ui/image_builder.h"
#include "engine/widgets/widgets.h"

using namespace engine;

namespace app {

namespace {

using models::textForm;

const Color kAmber{0xFFFFA000};
const Color kPage{0xFFF5F5F5};

// Keeps a missing value apart from an empty one: JSON null gives nullopt and is not passed to
// `textForm`.
std::optional<std::string> carried(const models::JsonValue& value) {
  if (value.json().is_null()) return std::nullopt;
  return textForm(value);
}

ViewRef priceRow(const models::AllCourseData& course) {
  // Falls back to "0" only when both price fields are null; if either is present,
  // `shownFolderCoursePrice` decides.
  const std::string shown = course.priceWithoutGst.json().is_null() && course.price.json().is_null() ? "0" : shownFolderCoursePrice(course);
  const std::string mrp = textForm(course.mrp);
  const std::string symbol = Strings::rupeeSymbol({.currency = carried(course.currency)});
  Views parts;
  if (hasPositivePrice(course))
    parts.push_back(Text(symbol + shown, {.style = TextStyle{.fontSize = 18, .fontWeight = FontWeight::bold}}));
  // The discount is judged apart from the price text above. `std::stod` throws on text that does
  // not begin with a number, so the parsing below must stay behind this check.
  if (UIHelper::isDiscoutValid(mrp, shown)) {
    parts.push_back(SizedBox({.width = 8}));
    parts.push_back(Text(symbol + mrp, {.style = TextStyle{.color = Color(0xFF757575), .fontSize = 14,
                                                           .decoration = TextDecoration::lineThrough}}));
    parts.push_back(SizedBox({.width = 8}));
    parts.push_back(Container({.padding = EdgeInsets::symmetric(8, 2),
                               .decoration = BoxDecoration{.color = Color(0xFF2E7D32), .borderRadius = BorderRadius::circular(10)},
                               .child = Text(overviewDiscountText(std::stod(shown), std::stod(mrp)) + " % OFF",
                                             {.style = TextStyle{.color = Colors::white, .fontSize = 12}})}));
  }
  return Wrap({.runSpacing = 4, .children = std::move(parts)});
}

}  // namespace

// Reads a date as two-digit year, month and day: "24-03-09" becomes 9 March 2024. Anything that
// does not fit gives empty text rather than an error, so callers can join the result straight into
// a sentence.
std::string formatedDate(const std::string& date) {
  int yy = 0, month = 0, day = 0;
  char tail = 0;
  // `tail` catches leftover characters: "24-03-09 10:00" yields four fields, not three, and is
  // refused. A four-digit year fails too, since "%2d" takes "20" from "2024" and then finds "2"
  // where the dash should be.
  if (std::sscanf(date.c_str(), "%2d-%2d-%2d%c", &yy, &month, &day, &tail) != 3 || month < 1 || month > 12 || day < 1 || day > 31)
    return "";
  return UIHelper::getFormattedDate(platform::DateFields{.year = 2000 + yy, .month = month, .day = day}, "dd MMM yyyy");
}

// The share of `mrp` saved, with two decimals: 499 against 1499 gives "66.71". `mrp` must not be
// zero, as it is the divisor.
std::string overviewDiscountText(double shownPrice, double mrp) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", 100 - shownPrice / mrp * 100);
  return text;
}

// Null fields count as empty text, so a missing mode ends at the last line. Mode "0" with validity
// "6" and type "Months" gives "Validity - 6 Months", but validity "24" gives the exam wording
// whatever the type. In mode "2" a date that cannot be read leaves a gap in the sentence.
std::string folderCourseValidityText(const models::AllCourseData& course) {
  const std::string mode = course.expiryMode.json().is_null() ? "" : textForm(course.expiryMode);
  const std::string validity = course.validity.json().is_null() ? "" : textForm(course.validity);
  const std::string type = course.validityType.json().is_null() ? "" : textForm(course.validityType);
  if (mode == "0") return validity == "24" ? "Validity - Validity till exam" : "Validity - " + validity + " " + type;
  if (mode == "1") return "Validity - Lifetime";
  if (mode == "2")
    return "Starts on " + formatedDate(textForm(course.startDate)) + " | Ends on " + formatedDate(textForm(course.endDate));
  return "Validity- " + validity + " " + type;
}

ViewRef FolderLevelCourseOverViewScreen::build(BuildContext& context) const {
  Views column;
  const auto thumbnail = carried(course.courseThumbnail);
  // Without a demo video the thumbnail takes its place, and if that is null too the page starts
  // with the name. With a video, the thumbnail is handed to the player and may be null.
  if (UIHelper::isStringNOE(carried(course.courseDemoVideo))) {
    if (thumbnail)
      column.push_back(Padding({.padding = EdgeInsets::all(8), .child = ImageBuilder({.imageUrl = thumbnail, .aspectRatio = 16.0 / 9})}));
  } else {
    column.push_back(courseDemoVideo(textForm(course.courseDemoVideo), thumbnail));
  }
  column.push_back(Padding({.padding = EdgeInsets::symmetric(12, 4),
                            .child = Text(textForm(course.courseName), {.style = TextStyle{.fontSize = 18, .fontWeight = FontWeight::bold},
                                                                        .maxLines = 2,
                                                                        .overflow = TextOverflow::ellipsis})}));
  column.push_back(Padding({.padding = EdgeInsets::symmetric(12, 4), .child = priceRow(course)}));
  if (FlavorConfig::instance().showCourseValidityInDescription)
    column.push_back(Padding({.padding = EdgeInsets::symmetric(12, 4),
                              .child = Text(folderCourseValidityText(course),
                                            {.key = ValueKey<std::string>("course-validity"),
                                             .style = TextStyle{.color = kAmber, .fontWeight = FontWeight::bold}})}));
  column.push_back(Divider(DividerOptions{}));
  column.push_back(Padding({.padding = EdgeInsets::symmetric(12, 4),
                            .child = Text("Description", {.style = TextStyle{.fontSize = 16, .fontWeight = FontWeight::bold}})}));
  // Links are tapped long after this build, so the handler holds its own copy of the sink instead
  // of the context.
  UIHelper::MessageSink sink = UIHelper::messageSinkFor(context);
  column.push_back(Padding({.padding = EdgeInsets::symmetric(12, 4),
                            .child = Html(course.courseDescription.json().is_null() ? "" : textForm(course.courseDescription),
                                          {.onLinkTap = [sink](const std::string& url) {
                                            // Detached because the tap handler cannot wait for the
                                            // link to open; an empty address is ignored.
                                            if (!url.empty()) UIHelper::openLinks(url, sink).detach();
                                          }})}));
  // The scrolling part takes the height the footer leaves, so a long description cannot push the
  // buttons off the page.
  Views page{Expanded({.child = SingleChildScrollView(Column({.crossAxisAlignment = CrossAxisAlignment::stretch, .children = std::move(column)}))})};
  if (textForm(course.isPaid) == "0")
    page.push_back(std::make_shared<PriceFooter>(course));
  return Container({.color = kPage, .child = Column({.crossAxisAlignment = CrossAxisAlignment::stretch, .children = std::move(page)})});
}

ViewRef PriceFooter::build(BuildContext& context) const {
  Views column{std::make_shared<FeaturedDiscountCoupons>(course), SizedBox({.height = 8})};
  // A local copy for the button handlers to capture by value, so they do not depend on this
  // footer's own member when tapped.
  auto course = this->course;
  const auto price = models::asDouble(course.price.json());
  // Goes by `price` itself, not the amount shown in the price row. A price of 499 gives the normal
  // purchase button, exactly -10 the free one, and 0, another negative or a value that is not a
  // number gives neither.
  if (price && *price > 0)
    column.push_back(PrimaryButton({.onPressed = [&context, course] { catalogue::startPurchase(context, course); },
                                    .text = Strings::buy({.suffix = " Now"}),
                                    .isFullWidth = true}));
  else if (price && *price == -10)
    column.push_back(PrimaryButton({.onPressed = [&context, course] { catalogue::buyCourseForFree(context, course); },
                                    .text = "Buy for Free",
                                    .isFullWidth = true}));
  // Independent of the price test, so this button can stand alone or below either of the others.
  if (textForm(course.showemipay) == "1") {
    column.push_back(SizedBox({.height = 8}));
    column.push_back(PrimaryButton({.onPressed = [&context, course] {
                                      // Tested on tap, not while building: the button stays
                                      // visible and explains itself when payment is off. Only "0"
                                      // blocks; other values go on to the instalment screen.
                                      if (textForm(course.allowPayment) == "0") {
                                        UIHelper::showMessage(context, "Payment is disabled for this course");
                                        return;
                                      }
                                      moveTo(context, std::make_shared<InstallmentScreen>(course));
                                    },
                                    .text = "Buy with EMI",
                                    .isFullWidth = true}));
  }
  // The inner column takes its minimum height, leaving the rest of the page to the scrolling part.
  return Container({.padding = EdgeInsets::all(12),
                    .color = Color(0xFFECEFF1),
                    .child = Column({.crossAxisAlignment = CrossAxisAlignment::stretch, .mainAxisSize = MainAxisSize::min,
                                     .children = std::move(column)})});
}

}  // namespace app
