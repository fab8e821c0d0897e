/*
 * Turns either kind of note record into one card and decides whether its PDF may be opened or has
 * to be bought. NotesCard::record() brings both models into one NotesCardRecord, and build() works
 * only from that copy for title, price and link. Its isOpen() picks between the two paths: a tap
 * that leads to the PDF viewer, or a price row whose button passes the result of notesPurchase()
 * to PaymentHelper.
 */
#include "app/screens/notes/notes_card.h"

#include "app/helpers/empty_tests.h"
#include "app/helpers/page_route.h"
#include "app/helpers/payment_helper.h"
#include "app/helpers/share_links.h"
#include "app/helpers/strings.h"
#include "app/models/catalogue/carried_value.h"
#include "app/screens/pdf/my_pdf_viewer.h"
#include "app/ui/buttons.h"
#include "engine/widgets/widgets.h"

using namespace engine;

namespace app {

namespace {

// A JSON null becomes an absent value before textForm sees it, so a missing price or link stays
// missing instead of turning into some text.
std::optional<std::string> textOrNone(const models::JsonValue& value) {
  if (value.isNull()) return std::nullopt;
  return models::textForm(value);
}

}  // namespace

// One condition is enough: status "1" with price "499" is open, status "0" with price "0" is open,
// status "0" with price "499" is not.
bool NotesCardRecord::isOpen() const { return purchasedStatus == "1" || price == "0" || UIHelper::isStringNOE(price); }

NotesCardRecord NotesCard::record() const {
  if (studyMaterial) {
    const auto& s = *studyMaterial;
    // The values are matched to NotesCardRecord's fields by position. The last four share one
    // type, so a swapped pair would still compile; keep this order and the one below in step with
    // the struct.
    return {textOrNone(s.id).value_or(""), textOrNone(s.title).value_or(""), textOrNone(s.pdfLink),
            textOrNone(s.saveFlag),        textOrNone(s.price),                textOrNone(s.purchasedStatus)};
  }
  if (note) return {note->id, note->title, note->pdfLink, note->saveFlag, note->price, note->purchasedStatus};
  // With neither record the title is blank and there is no link, so a tap on the card does
  // nothing.
  return {};
}

// The amount is the record's price text as it stands, unparsed; an absent price becomes an empty
// text.
models::CommonPaymentModel notesPurchase(const NotesCardRecord& record) {
  return models::CommonPaymentModel{.itemId = record.id,
                                    .itemType = PaymentItemType::dynamicNotes,
                                    .title = record.title,
                                    .amount = record.price.value_or(""),
                                    .image = "",
                                    .kicker = "",
                                    .testpassPrice = 0,
                                    .allowCouponInput = false};
}

ViewRef NotesCard::build(BuildContext& context) const {
  // Taken once per build, so the price row, the purchase and the tap all work from the same
  // values.
  const NotesCardRecord shown = record();
  const bool open = shown.isOpen();
  Views titleRow{Expanded({.child = Text(shown.title, {.style = TextStyle{.fontSize = 15, .fontWeight = FontWeight::bold}, .maxLines = 2})})};
  // A notes record is never shared; a study-material record only with a card type.
  if (studyMaterial && cardType)
    titleRow.push_back(UIHelper::buildShareWidget(AppLinkType::pdf, context, shown.id, shown.title,
                                                  {.queryParam = ShareQuery{{"type", models::typeText(*cardType)}}}));
  Views column{Row({.children = std::move(titleRow)})};
  if (!open)
    column.push_back(Padding(
        {.padding = EdgeInsets::only(0, 8, 0, 0),
         .child = Row({.children = {Text(Strings::rupeeSymbol() + shown.price.value_or(""), {.style = TextStyle{.fontSize = 15, .fontWeight = FontWeight::w600}}),
                                    SizedBox({.width = 12}),
                                    Expanded({.child = PrimaryButton({.onPressed = [&context, purchase = notesPurchase(shown)] {
                                                                        // The purchase was built together with the card, so
                                                                        // its amount is the price shown beside the button.
                                                                        PaymentHelper().handlePurchase(context, purchase);
                                                                      },
                                                                      .text = Strings::buy({.suffix = " Now"}),
                                                                      .isFullWidth = true})})}})}));
  ViewRef card = Container({.padding = EdgeInsets::all(10),
                            .margin = EdgeInsets::symmetric(10, 4),
                            .decoration = BoxDecoration{.color = Colors::white,
                                                        .borderRadius = BorderRadius::circular(10),
                                                        .border = Border::all(BorderSide{.color = Color(0xFFE0E0E0), .width = 1})},
                            .child = Row({.children = {Image::asset("assets/images/daily_quiz_content.png", {.width = 70, .height = 70}),
                                                       SizedBox({.width = 12}),
                                                       Expanded({.child = Column({.crossAxisAlignment = CrossAxisAlignment::start,
                                                                                  .mainAxisSize = MainAxisSize::min,
                                                                                  .children = std::move(column)})})}})});
  return GestureDetector({.onTap =
                              [&context, open, shown] {
                                // A card still to be bought ignores taps outside its button. The
                                // link check must stay ahead of the dereference below, which needs
                                // a link to be present.
                                if (!open || UIHelper::isStringNOE(shown.pdfLink)) return;
                                moveTo(context, std::make_shared<MyPDFViewer>(models::CourseWiseDownloadData{"", "", "others"}, shown.title,
                                                                              shown.id, *shown.pdfLink, shown.saveFlag,
                                                                              MyPDFViewerOptions{.imageLink = ""}));
                              },
                          .child = card});
}

}  // namespace app
