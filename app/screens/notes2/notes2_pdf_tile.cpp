/*
 * Draws one notes PDF as a bordered card and decides what a tap may do with it. The tile's build
 * lays out the cover or a stock picture, the title with its share link and the price, then hands a
 * copy of the PDF to a stateful action row. That row asks isOpenPdf once and offers either the
 * viewer or the demo and buy buttons. Both price rules, isFreeForDisplay and isOpenPdf, read the
 * price text through wholePrice, so they agree on what counts as a number. Buying goes through
 * notes2Purchase, which turns the PDF into the payment model or refuses.
 */
#include "app/screens/notes2/notes2_pdf_tile.h"

#include <charconv>

#include "app/helpers/empty_tests.h"
#include "app/helpers/page_route.h"
#include "app/helpers/payment_helper.h"
#include "app/helpers/share_links.h"
#include "app/helpers/strings.h"
#include "app/screens/pdf/my_pdf_viewer.h"
#include "app/ui/buttons.h"
#include "app/ui/image_builder.h"
#include "engine/widgets/widgets.h"

using namespace engine;

namespace app {

namespace {

// The course handed to the viewer for each notes PDF opened from this tile, full or demo.
const models::CourseWiseDownloadData kOthers{"", "Others", "others"};

BoxDecoration tileDecoration() {
  return BoxDecoration{.color = Colors::white,
                       .borderRadius = BorderRadius::circular(10),
                       .border = Border::all(BorderSide{.color = Color(0xFFE0E0E0), .width = 1})};
}

void openViewer(BuildContext& context, const models::Notes2Pdfdata& pdf, const std::optional<std::string>& link) {
  // "View PDF" is shown without looking at the link, so this check is what makes a tap on a PDF
  // with a null or empty link do nothing. It also has to come before *link is read below.
  if (UIHelper::isStringNOE(link)) return;
  moveTo(context, std::make_shared<MyPDFViewer>(kOthers, pdf.title.value_or(""), pdf.id.value_or(""), *link, pdf.saveFlag));
}

// The action row decides once, when it is first shown, whether the PDF is open: a later
// purchase shows only when the list is loaded again.
class Notes2Actions final : public StatefulView {
 public:
  explicit Notes2Actions(models::Notes2Pdfdata pdf) : pdf(std::move(pdf)) {}
  models::Notes2Pdfdata pdf;
  std::unique_ptr<StateBase> createState() const override;
};

class Notes2ActionsState final : public State<Notes2Actions> {
 public:
  // Sets open_ before the first build, which would otherwise take the default false and show an
  // open PDF as one to buy.
  void initState() override { managePaidLayout(); }

  ViewRef build(BuildContext& context) override {
    const auto& pdf = view().pdf;
    // The closures capture the PDF by value, so each button keeps its own copy of the data for a
    // later tap.
    if (open_)
      return PrimaryButton({.onPressed = [&context, pdf] { openViewer(context, pdf, pdf.pdfLink); }, .text = "View PDF", .isFullWidth = true});
    Views buttons;
    // The demo button and its gap are added together, so without a sample "Buy" takes the whole
    // width; with one, the two Expanded buttons share the row.
    if (!UIHelper::isStringNOE(pdf.demoPdf)) {
      buttons.push_back(Expanded({.child = SecondaryButton({.onPressed = [&context, pdf] { openViewer(context, pdf, pdf.demoPdf); },
                                                            .text = "View Demo",
                                                            .isFullWidth = true})}));
      buttons.push_back(SizedBox({.width = 10}));
    }
    buttons.push_back(Expanded({.child = PrimaryButton({.onPressed =
                                                            [&context, pdf] {
                                                              // The purchase is worked out at the tap, not when
                                                              // the row is built. When notes2Purchase gives none,
                                                              // the payment flow is not started.
                                                              if (auto purchase = notes2Purchase(pdf)) PaymentHelper().handlePurchase(context, *purchase);
                                                            },
                                                        .text = Strings::buy(),
                                                        .isFullWidth = true})}));
    return Row({.children = std::move(buttons)});
  }

 private:
  void managePaidLayout() { open_ = isOpenPdf(view().pdf); }
  bool open_ = false;
};

std::unique_ptr<StateBase> Notes2Actions::createState() const { return std::make_unique<Notes2ActionsState>(); }

}  // namespace

std::optional<long long> wholePrice(const models::Notes2Pdfdata& pdf) {
  if (!pdf.price) return std::nullopt;
  const std::string& text = *pdf.price;
  long long value = 0;
  // from_chars stops at the first character that is not part of the number and reports where. "99"
  // is read to its end and gives 99; "99.50" stops at the dot with 99 in value, so the end check
  // below turns it down. Empty text, a leading space or a plus sign, and a number too large for
  // long long give none as well.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

bool isFreeForDisplay(const models::Notes2Pdfdata& pdf) {
  const auto price = wholePrice(pdf);
  // A bought PDF is not counted as free here, so its price stays on the tile although isOpenPdf
  // lets it open. The price is tested for presence before it is compared, so unreadable text
  // leaves the decision to the free status alone.
  return pdf.freeStatus == "1" || (price && *price <= 0);
}

bool isOpenPdf(const models::Notes2Pdfdata& pdf) {
  const auto price = wholePrice(pdf);
  // For whole numbers "below 1" and "0 or less" are the same test, so the purchased status is the
  // one difference from isFreeForDisplay. A price of "0" opens, "1" does not, and "99.50" has no
  // whole value and so does not open by price.
  return pdf.freeStatus == "1" || pdf.purchasedStatus == "1" || (price && *price < 1);
}

std::optional<models::CommonPaymentModel> notes2Purchase(const models::Notes2Pdfdata& pdf) {
  if (!pdf.title || !pdf.price || !pdf.priceKicker || !pdf.mrp) return std::nullopt;
  // The amount is the price text as it came, not the number from wholePrice, so "99.50" can still
  // be sold. The list price is required above but is not passed on, while a missing id or image
  // does not stop the purchase.
  return models::CommonPaymentModel{.itemId = pdf.id.value_or(""),
                                    .itemType = PaymentItemType::dynamicNotes,
                                    .title = *pdf.title,
                                    .amount = *pdf.price,
                                    .image = pdf.image.value_or(""),
                                    .kicker = *pdf.priceKicker,
                                    .hollivastTeacherId = "",
                                    .testpassPrice = 0,
                                    .allowCouponInput = false};
}

ViewRef Notes2PdfTile::build(BuildContext& context) const {
  const std::string title = pdf.title.value_or(""), id = pdf.id.value_or("");
  auto titleRow = Row({.children = {Expanded({.child = Text(title, {.style = TextStyle{.fontSize = 15, .fontWeight = FontWeight::bold},
                                                                   .maxLines = 2,
                                                                   .overflow = TextOverflow::ellipsis})}),
                                    UIHelper::buildShareWidget(AppLinkType::pdf, context, id, title,
                                                               {.queryParam = ShareQuery{{"type", "20"}}})}});
  // A null view stands for "no price", and both layouts below test it before adding it.
  ViewRef price = isFreeForDisplay(pdf) ? ViewRef{}
                                        : ViewRef(Text(Strings::rupeeSymbol() + pdf.price.value_or(""),
                                                       {.style = TextStyle{.fontSize = 15, .fontWeight = FontWeight::w600}}));
  auto actions = std::make_shared<Notes2Actions>(pdf);
  Views column;
  if (!UIHelper::isStringNOE(pdf.image)) {
    // The cover fills the card's width at 16:9, so a width of 320 gives a height of 180;
    // BoxFit::cover crops a picture of another shape instead of stretching it.
    column.push_back(AspectRatio({.aspectRatio = 16.0 / 9.0,
                                  .child = std::make_shared<ImageBuilder>(ImageBuilderOptions{.imageUrl = pdf.image, .fit = BoxFit::cover})}));
    column.push_back(SizedBox({.height = 8}));
    column.push_back(titleRow);
    if (price) column.push_back(price);
  } else {
    // Without a cover the stock picture stands on the left, and title and price share a column
    // beside it. Expanded gives that column the width left over, which the title needs to wrap and
    // cut off.
    Views details{titleRow};
    if (price) details.push_back(price);
    column.push_back(Row({.children = {Image::asset("assets/images/daily_quiz_content.png", {.width = 70, .height = 70}), SizedBox({.width = 12}),
                                       Expanded({.child = Column({.crossAxisAlignment = CrossAxisAlignment::start,
                                                                  .mainAxisSize = MainAxisSize::min,
                                                                  .children = std::move(details)})})}}));
  }
  column.push_back(SizedBox({.height = 8}));
  column.push_back(actions);
  return Container({.padding = EdgeInsets::all(10),
                    .margin = EdgeInsets::symmetric(10, 5),
                    .decoration = tileDecoration(),
                    .child = Column({.crossAxisAlignment = CrossAxisAlignment::stretch, .mainAxisSize = MainAxisSize::min, .children = std::move(column)})});
}

}  // namespace app
