/*
 * Makes the short texts and small rows that workshop views are put together from. The text
 * functions turn stored values (HTML, minutes, time points) into display strings, and the row
 * functions wrap such strings in styled widgets. Nothing is kept between calls, so they can be
 * called in any order.
 */
#include "app/screens/workshop/workshop_texts.h"

#include "app/helpers/blank_text.h"
#include "app/helpers/date_helpers.h"
#include "app/helpers/price_format.h"
#include "app/helpers/strings.h"
#include "engine/widgets/rich_content.h"
#include "engine/widgets/widgets.h"

using namespace engine;

namespace app {

namespace {

constexpr std::size_t kSummaryLength = 150;

}  // namespace

std::string twoLineSummary(std::string_view html) {
  // Tags are stripped and the ends trimmed before measuring, so markup does not count towards the
  // limit.
  const std::string text = trimmed(Html(std::string(html)).plainText());
  if (utf8Length(text) <= kSummaryLength) return text;
  std::string cut = utf8Prefix(text, kSummaryLength);
  // Searching bytes for a blank cannot split a character, since in UTF-8 a blank's byte never
  // occurs inside a longer sequence. With the last blank at byte 146, the first 146 bytes stay and
  // the partial word after them goes.
  if (const auto blank = cut.find_last_of(' '); blank != std::string::npos && blank > 0) cut.resize(blank);
  return cut + "\u2026/";
}

// Text that does not start with a number, or one too large for a long, counts as 0 and gives
// "0min". Otherwise "59" gives "59min", "60" gives "1hr" and "150" gives "2hr".
std::string workshopDuration(std::string_view minutes) {
  long value = 0;
  try {
    value = std::stol(std::string(minutes));
  } catch (const std::exception&) {
    value = 0;
  }
  if (value < 60) return std::to_string(value) + "min";
  return std::to_string(value / 60) + "hr";
}

std::string timeSpan(std::chrono::system_clock::time_point start, std::chrono::system_clock::time_point end) {
  return UIHelper::getFormattedDate(start, "hh:mm a") + " - " + UIHelper::getFormattedDate(end, "hh:mm a");
}

ViewRef workshopPrice(const models::WorkShop& workshop, const std::string& gap) {
  Views row{Text(Strings::rupeeSymbol() + gap + workshop.price, {.style = TextStyle{.fontSize = 16, .fontWeight = FontWeight::bold}})};
  if (UIHelper::isDiscoutValid(workshop.mrp, workshop.price)) {
    row.push_back(SizedBox({.width = 8}));
    row.push_back(Text(Strings::rupeeSymbol() + workshop.mrp,
                       {.style = TextStyle{.color = Colors::grey, .fontSize = 14, .decoration = TextDecoration::lineThrough}}));
    row.push_back(Spacer());
    // The percentage call takes price before mrp, the reverse of the validity check above.
    row.push_back(Container({.padding = EdgeInsets::symmetric(8, 3),
                             .decoration = BoxDecoration{.color = Color(0xFF2E7D32), .borderRadius = BorderRadius::circular(10)},
                             .child = Text(UIHelper::calculateDiscountPercentage(workshop.price, workshop.mrp) + "% Off",
                                           {.style = TextStyle{.color = Colors::white, .fontSize = 12}})}));
  }
  return Row({.children = std::move(row)});
}

ViewRef workshopDataRow(const std::string& icon, const std::string& text) {
  return Padding({.padding = EdgeInsets::only(0, 4, 0, 4),
                  .child = Row({.children = {Image::asset(icon, {.width = 16, .height = 16}), SizedBox({.width = 8}),
                                             Expanded({.child = Text(text, {.style = TextStyle{.color = Color(0xFF616161), .fontSize = 13}})})}})});
}

}  // namespace app
