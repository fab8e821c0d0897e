/*
 * Draws a series' subjective tests as a scrolling column: an offer to buy on top when the series
 * is for sale, then a card for each test. Two separate answers, worked out during build, shape a
 * card: isSubjectiveTestLocked weighs the payment flags of the test and the series, and
 * subjectiveTestStatus sets the test's window against the clock. The lock changes what the button
 * does, while the window decides whether there is a button at all. The views hold copies of their
 * data and no state, so a purchase or a window that opens shows at the next build.
 */
#include "app/screens/subjective_test/test_subjective.h"

#include <nlohmann/json.hpp>

#include "app/helpers/date_helpers.h"
#include "app/helpers/empty_tests.h"
#include "app/helpers/logging.h"
#include "app/helpers/payment_helper.h"
#include "app/helpers/strings.h"
#include "app/helpers/test_helper.h"
#include "app/helpers/test_series_rules.h"
#include "app/helpers/ui_helper_dialogs.h"
#include "app/screens/catalogue/all_course_card.h"
#include "app/screens/test_series/mock_test_package.h"
#include "app/ui/buttons.h"
#include "app/ui/image_builder.h"
#include "app/ui/state_views.h"
#include "engine/core/event_loop.h"
#include "engine/widgets/widgets.h"

using namespace engine;

namespace app {

using test_series::text;
using test_series::wholeNumberOf;

namespace {

// The status and the card share this text: TestSubjectiveCard::build compares the status with it
// to choose between the "Live on" box and the button, so a change made here reaches both.
constexpr const char* kHasNotStarted = "Test hasn't started yet";

// Cuts a moment down to whole milliseconds, so two moments within the same millisecond count as
// equal: 1000.2 ms and 1000.9 ms both become 1000.
std::int64_t millis(std::chrono::system_clock::time_point moment) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(moment.time_since_epoch()).count();
}

ViewRef figure(const char* icon, const std::string& value, const char* label) {
  return Row({.children = {Image::asset(icon, {.width = 22, .height = 22}), SizedBox({.width = 6}),
                           Column({.crossAxisAlignment = CrossAxisAlignment::start,
                                   .children = {Text(value, {.style = TextStyle{.fontWeight = FontWeight::bold}}),
                                                Text(label, {.style = TextStyle{.color = Color(0xFF8E8E93), .fontSize = 11}})}})}});
}

}  // namespace

bool isSubjectiveTestLocked(const models::TestPDFData& test, const models::TestSeriesData& series) {
  // All three conditions must hold, and the purchase lookup comes last, so it is made only when
  // the two flags have not settled the matter. A free_flag other than "0" leaves the test open
  // whatever the series says.
  return text(test.freeFlag) == "0" && text(series.isPaid) != "1" && !TestHelper::isTestSeriesPurchased(series);
}

std::optional<std::string> subjectiveTestStatus(const models::TestPDFData& test, std::chrono::system_clock::time_point now) {
  // A window needs both ends; with one missing there is no notice.
  if (!test.dateTime || !test.enddatetime) return std::nullopt;
  const auto start = millis(*test.dateTime), end = millis(*test.enddatetime), at = millis(now);
  // Both limits belong to the window. With a window from 10:00 to 11:00, 10:00 and 11:00
  // themselves give no notice, 9:59 gives "Test hasn't started yet" and 11:01 gives "Test has
  // ended".
  if (start <= at && end >= at) return std::nullopt;
  // Equal ends count as no window, before and after that moment alike. This has to come before the
  // notices below, or a test with both ends at 10:00 would be called ended at 10:01.
  if (start == end) return std::nullopt;
  // When the end lies before the start, the start alone counts: a start of 12:00 and an end of
  // 10:00 give "Test hasn't started yet" at 11:00 through the next line, and nothing from 12:00
  // on.
  if (start > end && at >= start) return std::nullopt;
  if (start > at) return kHasNotStarted;
  if (end < at && end >= start) return "Test has ended";
  return std::nullopt;
}

ViewRef TestSubjective::build(BuildContext&) const {
  dLog("Original - " + std::to_string(tests.size()) + " | Filtered - " + std::to_string(tests.size()));
  // Comes before the purchase card, so a series without tests shows only this message, even when
  // it is for sale.
  if (tests.empty()) return NoData({.message = "No subjective tests "});
  Views column;
  if (text(series.isPaid) != "1" && wholeNumberOf(series.offerPrice) >= 1) column.push_back(std::make_shared<TestPurchaseCard>(series));
  for (const auto& test : tests) column.push_back(std::make_shared<TestSubjectiveCard>(test, series));
  return SingleChildScrollView(Column({.crossAxisAlignment = CrossAxisAlignment::stretch, .children = std::move(column)}));
}

ViewRef TestPurchaseCard::build(BuildContext& context) const {
  const std::string rupee = Strings::rupeeSymbol();
  const std::string offer = text(series.offerPrice);
  std::vector<TextSpan> spans;
  // Without a usable offer the full price stands alone. Otherwise the offer leads: price 500 with
  // offer 300 reads 300, then 500 in grey and struck through. Spans without a style of their own
  // take the bold black of the span around them.
  if (UIHelper::isStringNOE(offer) || wholeNumberOf(series.offerPrice) < 0) {
    spans.push_back(TextSpan{.text = rupee + " " + text(series.price)});
  } else {
    spans.push_back(TextSpan{.text = rupee + offer + "  "});
    spans.push_back(TextSpan{.text = rupee + text(series.price),
                             .style = TextStyle{.color = Colors::grey, .decoration = TextDecoration::lineThrough}});
  }
  auto price = RichText(TextSpan{.style = TextStyle{.color = Colors::black, .fontSize = 16, .fontWeight = FontWeight::bold},
                                 .children = std::move(spans)});
  Views features;
  for (const auto* feature : {&series.feature1, &series.feature2, &series.feature3}) features.push_back(FeatureWidget(text(*feature)));
  // The handler runs after build has returned, so it takes its own copy of the series instead of
  // pointing into this view.
  auto buy = PrimaryButton({.onPressed =
                                [&context, series = series] {
                                  models::CommonPaymentModel purchase = MockTestPackage::seriesPurchase(series);
                                  const std::string offerPrice = text(series.offerPrice);
                                  // Replaces whatever amount seriesPurchase put in, so that the
                                  // sum asked for follows the offer: price 500 with offer 300
                                  // gives "300", with offer "-1" it gives "500".
                                  purchase.amount = UIHelper::isStringNOE(offerPrice) || offerPrice == "-1" ? text(series.price) : offerPrice;
                                  purchase.allowCouponInput = true;  // no coupon for a series bought here
                                  PaymentHelper().handlePurchase(context, std::move(purchase));
                                },
                            .text = Strings::buy(),
                            .isFullWidth = true});
  return Card({.key = ValueKey<std::string>("test-purchase-card"),
               .color = Colors::white,
               .margin = EdgeInsets::all(10),
               .borderRadius = BorderRadius::circular(12),
               .child = Padding(
                   {.padding = EdgeInsets::all(12),
                    .child = Column({.crossAxisAlignment = CrossAxisAlignment::start,
                                     .children = {Text(text(series.title), {.style = TextStyle{.fontSize = 16, .fontWeight = FontWeight::bold},
                                                                            .maxLines = 1, .minFontSize = 10}),
                                                  SizedBox({.height = 6}), price, SizedBox({.height = 8}),
                                                  Row({.crossAxisAlignment = CrossAxisAlignment::start,
                                                       .children = {Expanded({.child = Column({.crossAxisAlignment = CrossAxisAlignment::start,
                                                                                               .children = std::move(features)})}),
                                                                    ImageBuilder({.imageUrl = text(series.logo), .height = 70, .width = 70})}}),
                                                  SizedBox({.height = 10}), buy}})})});
}

ViewRef TestSubjectiveCard::build(BuildContext& context) const {
  // One reading of the clock serves both the notice and the button below, so the two work from the
  // same moment.
  const auto now = EventLoop::current().wallNow();
  const bool locked = isSubjectiveTestLocked(test, series);
  const auto status = subjectiveTestStatus(test, now);
  Views column{Text(text(test.title), {.style = TextStyle{.fontSize = 15, .fontWeight = FontWeight::bold}, .maxLines = 2,
                                       .overflow = TextOverflow::ellipsis}),
               SizedBox({.height = 10}),
               Row({.mainAxisAlignment = MainAxisAlignment::spaceBetween,
                    .children = {figure("assets/images/test_minutes.png", text(test.time), "Minutes"),
                                 figure("assets/images/test_questions.png", text(test.questions), "Questions"),
                                 figure("assets/images/test_marks.png", text(test.marks), "Marks")}})};
  if (status) {
    column.push_back(SizedBox({.height = 8}));
    column.push_back(Text(*status, {.style = TextStyle{.color = Colors::red, .fontSize = 12}}));
  }
  column.push_back(SizedBox({.height = 10}));
  // The comparison is by content and is false when there is no status. A match also proves that
  // dateTime is set, since subjectiveTestStatus gives no notice without it; reading the date below
  // relies on that.
  if (status == kHasNotStarted) {
    column.push_back(Container(
        {.padding = EdgeInsets::symmetric(10, 6),
         .decoration = BoxDecoration{.borderRadius = BorderRadius::circular(6), .border = Border::all({.color = Colors::red, .width = 1})},
         .child = Text("Live on " + UIHelper::getFormattedDate(*test.dateTime, "d MMMM y 'at' hh:mm a"),
                       {.style = TextStyle{.color = Colors::red, .fontSize = 12}})}));
  } else {
    // Looks at the end alone, so a test whose equal ends lie in the past gets no notice, yet its
    // button reads "View".
    const bool ended = test.enddatetime && *test.enddatetime < now;
    // The handler keeps the lock as this build found it, so a purchase takes effect once the card
    // is built again. An open test is passed on by its id with the series and no course, and
    // nothing here waits for the result.
    column.push_back(PrimaryButton({.onPressed =
                                        [&context, locked, series = series, id = text(test.id)] {
                                          if (locked)
                                            UIHelper::showMessage(context, "Purchase the test series to attempt the test");
                                          else
                                            TestHelper::openSubjectiveTest(context, std::nullopt, series, id).detach();
                                        },
                                    .text = ended ? "View" : "Attempt",
                                    .isFullWidth = true}));
  }
  Views layers{Container({.padding = EdgeInsets::all(12),
                          .decoration = BoxDecoration{.color = Colors::white, .borderRadius = BorderRadius::circular(12),
                                                      .border = Border::all({.color = Color(0xFFE5E5EA), .width = 1})},
                          .child = Column({.crossAxisAlignment = CrossAxisAlignment::stretch, .children = std::move(column)})})};
  // The card stays readable and its button tappable under the lock.
  if (locked)
    layers.push_back(Positioned::fill(IgnorePointer(
        {.child = Center({.child = Icon(IconData{0, "MaterialIcons", "lock"}, {.size = 48, .color = Colors::grey})})})));
  return Padding({.padding = EdgeInsets::symmetric(10, 6), .child = Stack({.children = std::move(layers)})});
}

}  // namespace app
