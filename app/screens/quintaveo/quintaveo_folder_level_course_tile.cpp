/*
 * Builds the card for one batch from its course data: thumbnail and name first, then a price row
 * unless the batch is already bought, then a row of buttons. Two conditions steer the layout: the
 * classroom check shared through quintaveo_parts, which picks the colours and the kind of buttons,
 * and is_paid being "1", which drops the price and the purchase extras. The local helpers settle
 * the type check, the price to show and the button shape, and taps leave the card through the
 * catalogue openers.
 */
#include "app/screens/quintaveo/quintaveo_folder_level_course_tile.h"

#include "app/helpers/price_format.h"
#include "app/helpers/strings.h"
#include "app/models/catalogue/carried_value.h"
#include "app/screens/catalogue/course_openers.h"
#include "app/screens/quintaveo/quintaveo_parts.h"
#include "app/ui/image_builder.h"
#include "engine/widgets/widgets.h"

using namespace engine;

namespace app {

namespace {

using models::textForm;

const IconData kPriceTag{0xe54e, "MaterialIcons", "sell"};
const IconData kArrow{0xe09b, "MaterialIcons", "arrow_forward"};

// Guards the detail page and the direct purchase. For another type the buttons still show but a
// press does nothing, while a tap on the card itself goes to openFolderCourse whatever the type.
bool isCourse(const models::AllCourseData& course) { return textForm(course.type) == "COURSE"; }

// `price_without_gst` when it is given and not "-1", else `price` whatever it holds.
std::string shownPrice(const models::AllCourseData& course) {
  // Null is turned into an empty string so that one test below covers both. With price "499", a
  // price_without_gst of "-1" shows 499 and one of "423" shows 423.
  const std::string withoutGst = course.priceWithoutGst.isNull() ? "" : textForm(course.priceWithoutGst);
  if (!withoutGst.empty() && withoutGst != "-1") return withoutGst;
  return textForm(course.price);
}

// One colour serves both border and label, so it has to stand out from the card: white on the dark
// classroom card, near-black on the white one.
ViewRef outlined(std::string key, std::string label, Color colour, std::function<void()> onPressed) {
  return OutlinedButton({.key = ValueKey<std::string>(std::move(key)),
                         .onPressed = std::move(onPressed),
                         .style = ButtonStyle{.side = BorderSide{colour, 1}},
                         .child = Text(std::move(label), {.style = TextStyle{.color = colour, .fontWeight = FontWeight::bold}})});
}

}  // namespace

ViewRef QuintaveoFolderLevelCourseTile::build(BuildContext& context) const {
  // The callbacks below run after build has returned, so they capture this copy by value instead
  // of reaching back into the tile.
  auto course = this->course;
  const bool offline = quintaveo::isOfflineBatch(course);
  const bool bought = textForm(course.isPaid) == "1";
  const Color ink = offline ? Colors::white : Color(0xFF111827);
  auto openPage = [&context, course] {
    if (isCourse(course)) catalogue::openFolderCourseDetail(context, course);
  };

  Views children{AspectRatio({.aspectRatio = 16.0 / 9.0, .child = ImageBuilder({.imageUrl = textForm(course.courseThumbnail)})}),
                 Padding({.padding = EdgeInsets::only(12, 10, 12, 4),
                          .child = Text(textForm(course.courseName), {.style = TextStyle{.color = ink, .fontSize = 16, .fontWeight = FontWeight::w800},
                                                                     .maxLines = 2,
                                                                     .overflow = TextOverflow::ellipsis})})};
  if (!bought) {
    const std::string price = shownPrice(course);
    const std::string mrp = textForm(course.mrp);
    const std::string symbol = Strings::rupeeSymbol({.currency = course.currency.isNull() ? std::nullopt : std::optional(textForm(course.currency))});
    Views row{Text(symbol + price, {.key = ValueKey<std::string>("batch-price"),
                                    .style = TextStyle{.color = ink, .fontSize = 16, .fontWeight = FontWeight::bold}})};
    // Decided once because the struck-through MRP, the percentage badge and the spacing of the
    // registration note all depend on it. The two helpers take their arguments in opposite order:
    // MRP first here, price first for the percentage.
    const bool discounted = UIHelper::isDiscoutValid(mrp, price);
    if (discounted) {
      row.push_back(SizedBox({.width = 6}));
      row.push_back(Text(symbol + mrp, {.key = ValueKey<std::string>("batch-mrp"),
                                        .style = TextStyle{.color = offline ? Color(0xFFB0B0B0) : Color(0xFF757575),
                                                           .decoration = TextDecoration::lineThrough}}));
      if (!offline) {
        row.push_back(SizedBox({.width = 6}));
        row.push_back(quintaveo::badge(UIHelper::calculateDiscountPercentage(price, mrp) + "% Off"));
      }
    }
    if (offline) {
      auto registration = Row({.mainAxisSize = MainAxisSize::min,
                               .children = {Icon(kPriceTag, {.size = 14, .color = Colors::white}), SizedBox({.width = 4}),
                                            Text("For registration", {.style = TextStyle{.color = Colors::white, .fontSize = 12}})}});
      // After a struck-through MRP the note follows at a small gap. Without one, the Spacer takes
      // the free width and pushes the note to the right edge.
      if (discounted) {
        row.push_back(SizedBox({.width = 6}));
      } else {
        row.push_back(Spacer());
      }
      row.push_back(registration);
    }
    children.push_back(Padding({.padding = EdgeInsets::symmetric(12, 4), .child = Row({.children = std::move(row)})}));
  }

  Views buttons;
  // "BOOK A SEAT" starts the purchase directly, whereas "Buy Now" in the other branch opens the
  // detail page first.
  if (offline) {
    buttons.push_back(Expanded({.child = outlined("batch-book", "BOOK A SEAT", Colors::white, [&context, course] {
                                  if (isCourse(course)) catalogue::startPurchase(context, course);
                                })}));
    if (!bought) {
      buttons.push_back(SizedBox({.width = 8}));
      buttons.push_back(IconButton({.key = ValueKey<std::string>("batch-open"), .onPressed = openPage,
                                    .child = Icon(kArrow, {.color = Colors::white})}));
    }
  } else {
    // A text given by the caller wins whether or not the batch is bought; the two defaults apply
    // only without one.
    const std::string explore = exploreText ? *exploreText : (bought ? "Explore" : "FREE TRIAL");
    buttons.push_back(Expanded({.child = outlined("batch-explore", explore, Color(0xFF111827), openPage)}));
    if (!bought) {
      buttons.push_back(SizedBox({.width = 8}));
      buttons.push_back(Expanded({.child = ElevatedButton({.key = ValueKey<std::string>("batch-buy"),
                                                           .onPressed = openPage,
                                                           .style = ButtonStyle{.backgroundColor = Color(0xFF111827)},
                                                           .child = Text("Buy Now", {.style = TextStyle{.color = Colors::white, .fontWeight = FontWeight::bold}})})}));
    }
  }
  children.push_back(Padding({.padding = EdgeInsets::all(12), .child = Row({.children = std::move(buttons)})}));

  // The course id in the key ties the card to its batch, so a reordered list matches cards by
  // course and not by position. Ids must therefore be unique among siblings.
  return GestureDetector(
      {.key = ValueKey<std::string>("batch-card-" + textForm(course.id)),
       .onTap = [&context, course] { catalogue::openFolderCourse(context, course); },
       .child = Card({.color = offline ? Color(0xFF1F2937) : Colors::white,
                      .elevation = 2,
                      .margin = EdgeInsets::all(8),
                      .borderRadius = BorderRadius::circular(12),
                      .child = Column({.crossAxisAlignment = CrossAxisAlignment::stretch, .mainAxisSize = MainAxisSize::min,
                                       .children = std::move(children)})})});
}

}  // namespace app
