/*
 * Builds the card for one study-material book and chooses its main action from two facts, whether
 * the book is open and whether it is external. The item's fields are loose JSON values, so build
 * first flattens them to strings, and the handlers capture those strings rather than the card. An
 * open book goes to its document, an external one to its link, and any other to the payment flow
 * with the model from bookPurchase.
 */
#include "app/screens/study_material/books_card.h"

#include "app/config/flavor_config.h"
#include "app/helpers/document_link.h"
#include "app/helpers/empty_tests.h"
#include "app/helpers/link_launcher.h"
#include "app/helpers/page_route.h"
#include "app/helpers/payment_helper.h"
#include "app/helpers/share_links.h"
#include "app/helpers/strings.h"
#include "app/helpers/ui_helper_dialogs.h"
#include "app/models/catalogue/carried_value.h"
#include "app/screens/pdf/my_pdf_viewer.h"
#include "app/ui/buttons.h"
#include "app/ui/image_builder.h"
#include "engine/widgets/widgets.h"

using namespace engine;

namespace app {

namespace {

using models::textForm;

// A JSON null becomes an empty string, so later emptiness checks treat a null field and an empty
// one alike.
std::string text(const models::JsonValue& value) { return value.isNull() ? "" : textForm(value); }

}  // namespace

// Either flag is enough. Both showsPrice and build ask this method, so the price line and the main
// button cannot disagree on whether the book must be bought.
bool BooksCard::isOpen() const { return isFlagOn(item.purchasedStatus) || isFlagOn(item.freeStatus); }

bool BooksCard::showsPrice() const {
  if (isExternal || isOpen()) return false;
  // A price that yields no number hides the price line just as 0 does; 0.5 would show it.
  const auto price = models::asDouble(item.price.json());
  return price && *price > 0;
}

// The amount is the price's own text, not the number showsPrice works out, so the payment flow
// gets the same text the card displays. Coupon entry is switched off for books.
models::CommonPaymentModel bookPurchase(const models::StudyMaterialData& item) {
  return models::CommonPaymentModel{.itemId = text(item.id),
                                    .itemType = PaymentItemType::studyMaterial,
                                    .title = text(item.title),
                                    .amount = text(item.price),
                                    .image = text(item.image),
                                    .kicker = "",
                                    .hollivastTeacherId = "",
                                    .testpassPrice = 0,
                                    .allowCouponInput = false};
}

ViewRef BooksCard::build(BuildContext& context) const {
  const std::string id = text(item.id), title = text(item.title), link = text(item.pdfLink), demo = text(item.demoPdf);
  // A null flag stays distinct from an empty text: the viewers receive no value at all rather than
  // "".
  const std::optional<std::string> saveFlag = item.saveFlag.isNull() ? std::nullopt : std::optional(textForm(item.saveFlag));
  // A flavor that sets no button title falls back to "View".
  const std::string externalLabel = FlavorConfig::instance().externalBooksCardButtonTitle.empty()
                                        ? std::string("View")
                                        : FlavorConfig::instance().externalBooksCardButtonTitle;

  // The title takes the width the share button leaves. The ellipsis is set only together with a
  // line limit, since unlimited text has nothing to cut.
  Views titleRow{Expanded({.child = Text(title, {.style = TextStyle{.fontSize = 15, .fontWeight = FontWeight::w500},
                                                 .maxLines = titleMaxLines,
                                                 .overflow = titleMaxLines ? std::optional(TextOverflow::ellipsis) : std::nullopt,
                                                 .textAlign = TextAlign::center})})};
  if (!isExternal)
    titleRow.push_back(UIHelper::buildShareWidget(AppLinkType::pdf, context, id, title, {.queryParam = ShareQuery{{"type", "20"}}}));

  std::function<void()> mainAction;
  std::string mainLabel;
  // Openness is tested before isExternal, so an external book that is bought or free opens as a
  // document and only its label differs. Swapping the branches would send it to the outside link
  // instead.
  if (isOpen()) {
    mainLabel = isExternal ? externalLabel : "View";
    mainAction = [&context, id, title, link, saveFlag] { openDocumentLink(context, models::CourseWiseDownloadData::others(), title, id, link, saveFlag); };
  } else if (isExternal) {
    mainLabel = externalLabel;
    // Opening the link is asynchronous, and the handler has nothing to wait for, so the task is
    // detached.
    mainAction = [&context, link] { UIHelper::openLinks(link, UIHelper::messageSinkFor(context)).detach(); };
  } else {
    mainLabel = Strings::buy({.suffix = " Now"});
    // The purchase is built along with the card, so a tap hands over the item as it was when the
    // card was drawn.
    mainAction = [&context, purchase = bookPurchase(item)] { PaymentHelper().handlePurchase(context, purchase); };
  }
  Views buttons{Expanded({.child = PrimaryButton({.onPressed = std::move(mainAction), .text = mainLabel, .isFullWidth = true})})};
  // The sample is offered whatever the main action is, for open and external books too.
  if (!UIHelper::isStringNOE(demo)) {
    buttons.push_back(SizedBox({.width = 10}));
    buttons.push_back(Expanded({.child = SecondaryButton({.onPressed =
                                                              [&context, id, title, demo, saveFlag] {
                                                                moveTo(context, std::make_shared<MyPDFViewer>(models::CourseWiseDownloadData::others(),
                                                                                                              title, id, demo, saveFlag));
                                                              },
                                                          .text = "View Demo",
                                                          .isFullWidth = true})}));
  }

  Views column{AspectRatio({.aspectRatio = 16.0 / 9.0,
                            .child = std::make_shared<ImageBuilder>(ImageBuilderOptions{.imageUrl = text(item.image), .fit = BoxFit::contain})}),
               SizedBox({.height = 8}), Row({.children = std::move(titleRow)})};
  // A card without a price gets a small spacer in its place.
  if (showsPrice())
    column.push_back(Text(Strings::rupeeSymbol() + " " + text(item.price), {.style = TextStyle{.fontSize = 15, .fontWeight = FontWeight::bold}}));
  else
    column.push_back(SizedBox({.height = 4}));
  column.push_back(SizedBox({.height = 6}));
  column.push_back(Row({.children = std::move(buttons)}));
  return Container({.padding = EdgeInsets::all(10),
                    .margin = EdgeInsets::symmetric(10, 6),
                    .decoration = BoxDecoration{.color = Colors::white,
                                                .borderRadius = BorderRadius::circular(10),
                                                .border = Border::all(BorderSide{.color = Color(0xFFE0E0E0), .width = 1})},
                    .child = Column({.crossAxisAlignment = CrossAxisAlignment::stretch, .mainAxisSize = MainAxisSize::min, .children = std::move(column)})});
}

}  // namespace app
