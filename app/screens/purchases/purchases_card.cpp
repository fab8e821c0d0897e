/*
 * Draws one purchase as a card and carries out its actions: invoice, certificate, validity
 * extension, installments and cancelling a subscription. PurchasesCard::build decides which
 * buttons appear from the purchase and its optional course, and the handlers work on copies of
 * that data. The invoice and cancellation flows are coroutines that may outlast the card, so they
 * take what they need from the context before waiting or check that it is still mounted. A
 * successful cancellation asks PurchasesBloc to load again instead of changing the card.
 */
#include "app/screens/purchases/purchases_card.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "app/api/network_helper.h"
#include "app/api/security.h"
#include "app/blocs/purchases/purchases_bloc.h"
#include "app/helpers/blank_text.h"
#include "app/helpers/date_helpers.h"
#include "app/helpers/empty_tests.h"
#include "app/helpers/page_route.h"
#include "app/helpers/payment_helper.h"
#include "app/helpers/ui_helper_dialogs.h"
#include "app/models/catalogue/carried_value.h"
#include "app/models/json.h"
#include "app/screens/course_purchase/installment_screen.h"
#include "app/screens/study_material/certificate_screen.h"
#include "app/ui/buttons.h"
#include "app/ui/image_builder.h"
#include "app/ui/web/my_web_view.h"
#include "engine/nav/modal_routes.h"
#include "engine/nav/navigator.h"
#include "engine/widgets/widgets.h"
#include "platform/text/date_parse.h"
#include "platform/text/number_text.h"

using namespace engine;

namespace app {

using models::textOrBlank;

namespace {

constexpr Color kRed = 0xFFD32F2F;

// The unsigned char parameter matters: std::tolower is undefined for negative values, which plain
// char can give for non-ASCII bytes.
std::string lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

ViewRef bold(std::string text) {
  return Text(std::move(text), {.style = TextStyle{.color = Colors::black, .fontSize = 16, .fontWeight = FontWeight::bold}});
}

ViewRef action(std::string label, std::function<void()> onTap) {
  return Padding({.padding = EdgeInsets::symmetric(0, 4),
                  .child = SecondaryButton({.onPressed = std::move(onTap), .text = std::move(label), .isFullWidth = true,
                                            .padding = EdgeInsets::symmetric(12, 8)})});
}

// The purchase is taken by value so that the coroutine owns it across the wait. A signed invoice
// has its address fetched from the server by purchase id; any other is deciphered from the
// purchase itself.
Future<void> openInvoice(BuildContext& context, models::MyPurchaseDataModel purchase) {
  auto show = UIHelper::messageSinkFor(context);
  if (purchase.isInvoiceSigned == "1") {
    std::optional<std::string> url;
    try {
      models::Json queries{{"purchaseId", purchase.purchaseid.value_or("")}};
      url = co_await NetworkHelper().generateInvoiceUrl(std::move(queries));
    } catch (...) {
      // A signed invoice that cannot be had leaves the card as it was.
    }
    // The card may have been removed during the request, so the context is checked before moving
    // to the page.
    if (url && context.mounted()) moveTo(context, std::make_shared<MyWebView>(*url));
    co_return;
  }
  try {
    // Nothing is awaited on this path, so it needs no mounted check. An empty address and a failed
    // decipher get different messages.
    const std::string url = Security::decrypt(purchase.invoiceUrl.value_or(""));
    if (url.empty()) {
      show("Invalid invoice URL");
      co_return;
    }
    moveTo(context, std::make_shared<MyWebView>(url));
  } catch (...) {
    show("Error opening invoice");
  }
}

// The screen deciphers the address itself; one that cannot be read is said here instead of
// opening a blank page.
void openCertificate(BuildContext& context, const std::string& certificateUrl) {
  // A failed decipher leaves this empty, so failure and a blank address meet in the same check
  // below.
  std::string address;
  try {
    address = Security::decrypt(certificateUrl);
  } catch (...) {
  }
  if (trimmed(address).empty()) return UIHelper::showMessage(context, "Error opening certificate");
  // The address is passed on still enciphered; the deciphered copy above serves only as a check.
  moveTo(context, std::make_shared<CertificateScreen>(certificateUrl));
}

// Asked first: ending a paid membership cannot be undone from here.
Future<bool> confirmCancel(BuildContext& context) {
  ShowDialogOptions options{.builder = [](BuildContext& dialog) -> ViewRef {
    auto answer = [&dialog](const char* label, bool yes) {
      return TextButton({.onPressed = [&dialog, yes] { Navigator::of(dialog).pop(yes); }, .child = Text(label)});
    };
    return AlertDialog({.title = Text("Cancel subscription"),
                        .content = Text("Are you sure you want to cancel this subscription?"),
                        .actions = {answer("No", false), answer("Yes", true)}});
  }};
  auto answer = co_await showDialog<bool>(context, std::move(options));
  // A dialog closed without an answer returns no value, which counts as "No".
  co_return answer.value_or(false);
}

Future<void> cancelSubscription(BuildContext& context, models::MyPurchaseDataModel purchase) {
  const bool confirmed = co_await confirmCancel(context);
  // The card can disappear while the question is open, and the lines below read from its context.
  if (!confirmed || !context.mounted()) co_return;
  // The bloc, message sink and loader route are all obtained before the request, so nothing after
  // the wait has to touch the context.
  auto& bloc = context.read<PurchasesBloc>();
  auto show = UIHelper::messageSinkFor(context);
  RouteRef loader = UIHelper::showLoaderDialog(context);
  try {
    models::Json body{{"item_id", purchase.itemid.value_or("")}, {"item_type", PurchasesCard::cancellationItemType(purchase)}};
    co_await NetworkHelper().cancelSubscription(std::move(body));
    bloc.add(LoadPurchases{});
    UIHelper::closeRoute(*loader);
  } catch (...) {
    // Both outcomes close the loader, otherwise it would stay over the page after a failure.
    UIHelper::closeRoute(*loader);
    show("Encountered unexpected error, Please try again later");
  }
}

// There are three outcomes: nothing for a blank or "ENDED" status, a cancel button for "ACTIVE",
// and an end-date notice for any other text. The comparison is exact, so "active" would give the
// notice.
ViewRef subscriptionBlock(BuildContext& context, const models::MyPurchaseDataModel& purchase) {
  const std::string status = purchase.subscriptionStatus.isNull() ? "" : textOrBlank(purchase.subscriptionStatus);
  if (trimmed(status).empty() || status == "ENDED") return SizedBox::shrink();
  if (status == "ACTIVE")
    return Padding({.padding = EdgeInsets::symmetric(0, 4),
                    .child = PrimaryButton({.onPressed = [&context, purchase] { cancelSubscription(context, purchase).detach(); },
                                            .text = "Cancel",
                                            .isFullWidth = true,
                                            .color = kRed})});
  std::string end = purchase.enddatetime.value_or("");
  try {
    end = UIHelper::getFormattedDate(platform::parseIsoDateTime(end), "dd MMMM yyyy");
  } catch (...) {
    // Shown as it came when it is no date.
  }
  return Container({.padding = EdgeInsets::all(8),
                    .margin = EdgeInsets::symmetric(0, 4),
                    .decoration = BoxDecoration{.color = Color(0xFFFFF3E0), .borderRadius = BorderRadius::circular(6)},
                    .child = Text(" Subscription will end on " + end)});
}

// The course's price before tax belongs to the whole course: the extension's is its own price
// under the course's tax rate; none when the course gives no rate.
std::optional<std::string> extensionPriceWithoutGst(const models::AllCourseData& course) {
  // Text that is missing or not a number becomes 0, which the check below treats as no usable
  // price.
  auto number = [](const models::JsonValue& value) { return platform::tryParseDouble(textOrBlank(value)).value_or(0); };
  const double price = number(course.price), beforeTax = number(course.priceWithoutGst), extension = number(course.extendedValidityPrice);
  // Rejecting a zero price also prevents the division by zero. A before-tax price equal to the
  // price is allowed and means no tax, so the extension's amount comes back unchanged.
  if (price <= 0 || beforeTax <= 0 || beforeTax > price || extension <= 0) return std::nullopt;
  // The ratio is applied and rounded to two decimals. With a price of 1180, 1000 before tax and an
  // extension at 590, the result is 590 * 1000 / 1180 = 500.
  return platform::doubleToString(std::round(extension * beforeTax / price * 100) / 100);
}

}  // namespace

// Describes the extension as a payment of its own: the amount is the extension's price, not the
// course's, and isExtended sets it apart from a first purchase. Currency and the before-tax price
// are set only when known; otherwise the model's defaults stand.
models::CommonPaymentModel PurchasesCard::extensionRequest(const models::AllCourseData& course) {
  models::CommonPaymentModel request;
  request.itemId = textOrBlank(course.id);
  request.itemType = models::isFlagOn(course.folderWiseCourse) ? PaymentItemType::folderCourse : PaymentItemType::course;
  request.title = textOrBlank(course.courseName);
  if (!course.currency.isNull()) request.currency = textOrBlank(course.currency);
  request.amount = textOrBlank(course.extendedValidityPrice);
  if (auto beforeTax = extensionPriceWithoutGst(course)) request.priceWithoutGst = *beforeTax;
  if (!course.quorvelPrice.isNull()) request.quorvelPrice = textOrBlank(course.quorvelPrice);
  request.image = textOrBlank(course.courseThumbnail);
  request.kicker = textOrBlank(course.priceKicker);
  request.isExtended = true;
  return request;
}

// A folder-wise course is always sent as "10", whatever itemtypeid holds; other purchases send
// their own type.
std::string PurchasesCard::cancellationItemType(const models::MyPurchaseDataModel& purchase) {
  if (models::isFlagOn(purchase.folderWiseCourse)) return "10";
  return textOrBlank(purchase.itemtypeid);
}

ViewRef PurchasesCard::build(BuildContext& context) const {
  // The handlers below capture this copy, so they do not depend on the view object. The course
  // pointer is used only during build, and handlers that need the course copy it into bought.
  const models::MyPurchaseDataModel shown = purchase;
  const models::AllCourseData* course = shown.course();
  Views children{ImageBuilder({.imageUrl = course ? textOrBlank(course->courseThumbnail) : "", .aspectRatio = 16.0 / 9.0}),
                 SizedBox({.height = 8})};
  // A type of "course" in any letter case shows the course name, and every other type shows the
  // exam name. The test series title is added separately, so a purchase with both shows both.
  if (course)
    children.push_back(bold(lower(textOrBlank(course->type)) == "course" ? textOrBlank(course->courseName) : textOrBlank(course->examName)));
  if (const auto* series = shown.testSeries()) children.push_back(bold(textOrBlank(series->title)));
  children.push_back(SizedBox({.height = 6}));
  // Either field is enough for the button; openInvoice then chooses the route by whether the
  // signed flag is "1".
  if (!UIHelper::isStringNOE(shown.invoiceUrl) || !UIHelper::isStringNOE(shown.isInvoiceSigned))
    children.push_back(action("View Invoice", [&context, shown] { openInvoice(context, shown).detach(); }));
  // The handler dereferences the optional address, which relies on this check having ruled out a
  // missing one.
  if (!UIHelper::isStringNOE(shown.certificateUrl))
    children.push_back(action(" View Certificate", [&context, shown] { openCertificate(context, *shown.certificateUrl); }));
  if (course) {
    const double months = platform::tryParseDouble(textOrBlank(course->extendedValidity)).value_or(0);
    // Both conditions must hold: a readable, positive number of months and a price other than
    // "-1". A validity of "6" gives "Extend the purchase for 6 months".
    if (months > 0 && textOrBlank(course->extendedValidityPrice) != "-1") {
      const models::AllCourseData bought = *course;
      children.push_back(action("Extend the purchase for " + textOrBlank(course->extendedValidity) + " months",
                                [&context, bought] { PaymentHelper().handlePurchase(context, extensionRequest(bought)); }));
    }
    if (textOrBlank(course->showemipay) == "1") {
      const models::AllCourseData bought = *course;
      children.push_back(action("Pay installment", [&context, bought] {
        // Disabled payment is checked at the tap, so the button stays visible and explains itself
        // instead of vanishing.
        if (textOrBlank(bought.allowPayment) == "0") {
          UIHelper::showMessage(context, "Payment is disabled for this course");
          return;
        }
        moveTo(context, std::make_shared<InstallmentScreen>(bought));
      }));
    }
  }
  // Added for every purchase, since subscriptionBlock returns an empty box when there is nothing
  // to show.
  children.push_back(subscriptionBlock(context, shown));
  // The key comes from the purchase id, so a card is identified by its purchase and not by its
  // place in the list.
  return Card({.key = ValueKey<std::string>("purchase-" + shown.purchaseid.value_or("")),
               .color = Colors::white,
               .margin = EdgeInsets::symmetric(12, 6),
               .borderRadius = BorderRadius::circular(12),
               .child = Padding({.padding = EdgeInsets::all(12),
                                 .child = Column({.crossAxisAlignment = CrossAxisAlignment::stretch,
                                                  .mainAxisSize = MainAxisSize::min,
                                                  .children = std::move(children)})})});
}

}  // namespace app
