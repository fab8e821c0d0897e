/*
 * Draws the standard card of a folder course and settles which price it shows. The price helpers
 * read loosely typed JSON fields and turn them into text or a yes or no, and the price row
 * combines them with the discount. Building the card puts the picture beside the name, price and
 * share parts, and a tap hands a copy of the course and the card's flags to FolderCourseHelper.
 */
#include "app/screens/folder_courses/folder_level_course_tile.h"

#include "app/helpers/folder_course_helper.h"
#include "app/helpers/price_format.h"
#include "app/helpers/share_links.h"
#include "app/helpers/strings.h"
#include "app/models/catalogue/carried_value.h"
#include "app/models/json.h"
#include "app/ui/image_builder.h"
#include "app/ui/screen_context.h"
#include "engine/widgets/widgets.h"

using namespace engine;

namespace app {

namespace {

using models::textForm;

const Color kBadge{0xFF2E7D32};

// Keeps a JSON null apart from an empty text: null gives nullopt, while "" gives a present but
// empty string.
std::optional<std::string> carried(const models::JsonValue& value) {
  if (value.json().is_null()) return std::nullopt;
  return textForm(value);
}

// The number shown may come from another field than the one that decides whether it is shown. With
// price 500, price without GST 423 and mrp 1000, the test reads 500, the row shows 423, and the
// discount is worked out from 423 and 1000.
ViewRef priceRow(const models::AllCourseData& course) {
  const std::string shown = shownFolderCoursePrice(course);
  const std::string mrp = textForm(course.mrp);
  const std::string symbol = Strings::rupeeSymbol({.currency = carried(course.currency)});
  Views parts;
  if (hasPositivePrice(course))
    parts.push_back(Text(symbol + shown, {.key = ValueKey<std::string>("folder-course-price"),
                                          .style = TextStyle{.fontSize = 15, .fontWeight = FontWeight::bold}}));
  // The two discount helpers take their arguments in opposite order: mrp first here, the shown
  // price first for the percentage.
  if (UIHelper::isDiscoutValid(mrp, shown)) {
    parts.push_back(SizedBox({.width = 8}));
    parts.push_back(Text(symbol + mrp, {.style = TextStyle{.color = Color(0xFF757575), .fontSize = 13,
                                                           .decoration = TextDecoration::lineThrough}}));
    parts.push_back(SizedBox({.width = 8}));
    parts.push_back(Container({.padding = EdgeInsets::symmetric(6, 2),
                               .decoration = BoxDecoration{.color = kBadge, .borderRadius = BorderRadius::circular(10)},
                               .child = Text(UIHelper::calculateDiscountPercentage(shown, mrp) + "% Off",
                                             {.style = TextStyle{.color = Colors::white, .fontSize = 11}})}));
  }
  return Wrap({.runSpacing = 4, .children = std::move(parts)});
}

}  // namespace

std::string shownFolderCoursePrice(const models::AllCourseData& course) {
  const std::string withoutGst = textForm(course.priceWithoutGst);
  // A null, empty or "-1" value falls back to `price`, so "-1" with price "500" gives "500". A "0"
  // is kept and shown as it is.
  if (!course.priceWithoutGst.json().is_null() && !withoutGst.empty() && withoutGst != "-1") return withoutGst;
  return textForm(course.price);
}

bool hasPositivePrice(const models::AllCourseData& course) {
  // A price that can't be read as a number counts as not positive, just like 0 or -10.
  const auto price = models::asDouble(course.price.json());
  return price && *price > 0;
}

ViewRef FolderLevelCourseTile::build(BuildContext& context) const {
  const ScreenSize screen = UIHelper::screenSizeOf(context);
  const std::string name = textForm(course.courseName);
  Views picture{ImageBuilder({.imageUrl = carried(course.courseThumbnail), .fit = BoxFit::contain, .aspectRatio = 16.0 / 9})};
  // Added after the picture, so the stack paints the mark on top of it.
  if (textForm(course.gifDisplay) == "1")
    picture.push_back(Positioned({.left = 0, .top = 0, .child = Image::asset("assets/images/new.gif", {.width = 36, .height = 18})}));
  // Without a line limit the name may wrap freely, so the ellipsis is asked for just when
  // `maxLines` is set.
  Views details{Text(name, {.style = TextStyle{.fontSize = 15, .fontWeight = FontWeight::bold},
                            .maxLines = maxLines,
                            .overflow = maxLines ? TextOverflow::ellipsis : TextOverflow::clip})};
  // The price row is left out for exactly "1"; any other text counts as not bought.
  if (textForm(course.isPaid) != "1") details.push_back(Padding({.padding = EdgeInsets::only(0, 6, 0, 0), .child = priceRow(course)}));
  details.push_back(UIHelper::buildShareWidget(AppLinkType::folderCourse, context, textForm(course.id), name));
  // The picture's width follows the screen: 400 pixels wide gives it 140, and the text column
  // takes what the card has left after the gap.
  auto card = Container({.padding = EdgeInsets::all(8),
                         .margin = EdgeInsets::only(0, 10, 10, 0),
                         .decoration = BoxDecoration{.color = Colors::white, .borderRadius = BorderRadius::circular(8),
                                                     .border = Border::all({.color = Color(0xFFE0E0E0)})},
                         .child = Row({.crossAxisAlignment = CrossAxisAlignment::start,
                                       .children = {SizedBox({.width = screen.width * 0.35, .child = Stack({.children = std::move(picture)})}),
                                                    SizedBox({.width = 10}),
                                                    Expanded({.child = Column({.crossAxisAlignment = CrossAxisAlignment::start,
                                                                               .mainAxisSize = MainAxisSize::min,
                                                                               .children = std::move(details)})})}})});
  // The tap may come after this view object is gone, so the callback holds copies and not `this`.
  auto course = this->course;
  // Copies just the options base out of the tile, which is all the tap needs besides the course.
  const FolderLevelCourseTileOptions flags = *this;
  return InkWell({.key = ValueKey<std::string>("folder-course-" + textForm(course.id)),
                  .onTap = [&context, course, flags] {
                    // Detached because the tap handler returns at once and can't wait for the
                    // opening to finish.
                    FolderCourseHelper::openCourse(context, course, "-1", flags.hideOverview, flags.replaceOnOpen).detach();
                  },
                  .child = card});
}

}  // namespace app
