/*
 * Builds the rows for recorded course items. recordedRow reads the item's material type and free
 * flag, packs them with the purchase flag and the course into RecordedCardOptions, and picks a
 * card; video cards go through StyleHelper::getRecordedVideoCard. The video, link and PDF cards
 * each work out one lock from the purchase and free flags when they build, and their tap handlers
 * carry that result. Addresses of PDFs are deciphered only once a tap has passed the lock. The
 * small helpers at the top turn JSON values that may be null into text, so the cards can test and
 * show fields uniformly.
 */
#include "app/screens/purchased_course/recorded_rows.h"

#include "app/api/security.h"
#include "app/config/flavor_config.h"
#include "app/helpers/date_helpers.h"
#include "app/helpers/empty_tests.h"
#include "app/helpers/youtube_links.h"
#include "app/ui/buttons.h"
#include "app/ui/image_builder.h"
#include "app/ui/screen_context.h"
#include "app/helpers/screen_metrics.h"
#include "app/helpers/content_link.h"
#include "app/helpers/page_route.h"
#include "app/helpers/pdf_choice.h"
#include "app/helpers/quiz_helper.h"
#include "app/helpers/test_helper.h"
#include "app/helpers/recorded_helper.h"
#include "app/helpers/style_helper.h"
#include "app/helpers/ui_helper_dialogs.h"
#include "app/models/catalogue/carried_value.h"
#include "app/screens/quiz/daily_quiz_card.h"
#include "engine/widgets/widgets.h"

using namespace engine;

namespace app {

namespace {

using models::textForm;

const IconData kPlay{0xe037, "MaterialIcons", "play_circle_filled"};
const IconData kPdf{0xe415, "MaterialIcons", "picture_as_pdf"};
const IconData kLock{0xe897, "MaterialIcons", "lock"};
const IconData kLink{0xe157, "MaterialIcons", "link"};

// Shared by the link card and by the video card's PDF control; taps on the video card itself and
// on the PDF card use their own wording.
constexpr const char* kPurchaseFirst = "Purchase the course to view this content";
constexpr const char* kViewPdf = "assets/images/view_pdf_dialog.png";

// Null becomes an empty string here, while optionalText below keeps null apart as nullopt for the
// helpers that take an optional.
std::string text(const models::JsonValue& value) { return value.isNull() ? "" : textForm(value); }
std::optional<std::string> optionalText(const models::JsonValue& value) {
  if (value.isNull()) return std::nullopt;
  return textForm(value);
}
// Null, empty text and "-1" all count as no attachment. An id of "57" gives true and so adds a
// button to the video card.
bool isAttached(const models::JsonValue& id) {
  const std::string shown = text(id);
  return !shown.empty() && shown != "-1";
}
// One link is enough: an item with only pdfLink2 still gets the view-PDF control.
bool hasPdf(const models::CourseRecordData& item) {
  return !UIHelper::isStringNOE(optionalText(item.pdfLink)) || !UIHelper::isStringNOE(optionalText(item.pdfLink2));
}
// Every address handed to the viewer is deciphered first; a damaged one opens nothing readable.
std::string decipher(const models::JsonValue& value) {
  // A failure must not escape from a tap handler, so an exception from decrypt turns into an empty
  // address.
  try {
    return Security::decrypt(text(value));
  } catch (const std::exception&) {
    return "";
  }
}

// The document's download folder: its course's, or one named by the item's course id.
models::CourseWiseDownloadData pdfBucket(const RecordedCardOptions& card) {
  // Without a course the first two fields stay empty and only the item's course id names the
  // folder. The card's course is not read in that case, because hasCourse says it was not
  // supplied.
  if (card.hasCourse) return models::CourseWiseDownloadData::fromAllCourseData(card.course);
  return models::CourseWiseDownloadData{"", "", text(card.item.courseId)};
}

ViewRef lockIcon(double size) { return Icon(kLock, {.size = size, .color = Color(0xFF9E9E9E)}); }

// The white rounded frame shared by the video and PDF cards; link rows use the list tile in row()
// instead.
ViewRef cardFrame(ViewRef child) {
  return Container({.padding = EdgeInsets::all(10),
                    .margin = EdgeInsets::symmetric(10, 5),
                    .decoration = BoxDecoration{.color = Colors::white,
                                                .borderRadius = BorderRadius::circular(10),
                                                .border = Border::all(BorderSide{.color = Color(0xFFE0E0E0), .width = 1})},
                    .child = std::move(child)});
}

// An empty subtitle or an unlocked row passes an empty ViewRef, which leaves that slot of the tile
// unfilled. The lock icon is only a picture: the caller's onTap has to check the lock itself.
ViewRef row(IconData icon, const std::string& title, const std::string& subtitle, bool locked, std::function<void()> onTap) {
  return Card({.child = ListTile({.leading = Icon(icon, {.size = 32, .color = Color(0xFF1565C0)}),
                                  .title = Text(title, {.style = TextStyle{.fontSize = 16, .fontWeight = FontWeight::w600}, .maxLines = 2}),
                                  .subtitle = subtitle.empty() ? ViewRef{} : ViewRef(Text(subtitle, {.maxLines = 1})),
                                  .trailing = locked ? ViewRef(Icon(kLock, {.size = 20, .color = Color(0xFF757575)})) : ViewRef{},
                                  .onTap = std::move(onTap)})});
}

}  // namespace

ViewRef CourseRecordedVideoCard::build(BuildContext& context) const {
  // Either flag opens the item: a free one is unlocked without a purchase, and a purchased one
  // whatever its free flag says.
  const bool locked = !isPurchased && !isFree;
  const bool withDate = FlavorConfig::instance().dateTimeInRecorded;
  // The options are copied into the handler, so a later tap does not depend on this view object
  // still existing. The context is held by reference and must outlive the handler. The same
  // handler serves both the "Watch " button and the tap on the card.
  auto play = [&context, options = static_cast<const RecordedCardOptions&>(*this)] {
    RecordedHelper::onVideoClick(context, options.item, options.course, options.isFolderWise).detach();
  };
  // The picture is wrapped rather than replaced when locked, so the thumbnail stays visible behind
  // the lock.
  ViewRef picture = std::make_shared<ImageBuilder>(ImageBuilderOptions{.imageUrl = UIHelper::getThumbnail(optionalText(item.thumbnail)), .fit = BoxFit::fill});
  if (locked) picture = Stack({.alignment = Alignments::center, .children = {Positioned::fill(picture), lockIcon(32)}});

  // The first entry, date or spacer, takes up the free width, which pushes the PDF control to the
  // end of the row in both configurations.
  Views infoRow;
  if (withDate) infoRow.push_back(Expanded({.child = Text(text(item.dateAndTime), {.style = TextStyle{.color = Color(0xFF757575), .fontSize = 12}})}));
  else infoRow.push_back(Spacer());
  if (hasPdf(item)) {
    // The control's side follows the screen height, unlike the PDF card, where it is fixed at 40.
    const double side = UIHelper::heightUnits(UIHelper::screenSizeOf(context), 4);
    infoRow.push_back(GestureDetector({.onTap =
                                           [&context, locked, item = item, course = course] {
                                             // This control answers a locked tap with its own
                                             // message, and returns before any address is
                                             // deciphered.
                                             if (locked) return UIHelper::showMessage(context, kPurchaseFirst);
                                             // Here the chosen link is what gets deciphered, so
                                             // the two PDFs of a video open different files. The
                                             // PDF card passes a function that ignores the choice.
                                             openPdfChoice(context, item, course, [](const models::JsonValue& chosen) { return decipher(chosen); });
                                           },
                                       .child = Image::asset(kViewPdf, {.key = ValueKey<std::string>("view-pdf"), .width = side, .height = side})}));
  }
  // A locked item's buttons do nothing; only the card's own tap says why.
  auto unlessLocked = [locked](std::function<void()> action) -> std::function<void()> {
    // The wrapper owns the action it was given, so the button can keep it after build returns. It
    // also lets each button below state only its own action and leave the lock to one place.
    return [locked, action = std::move(action)] {
      if (!locked) action();
    };
  };
  Views buttons{PrimaryButton({.onPressed = unlessLocked(play), .text = "Watch ", .trailing = Icon(kPlay, {.size = 14, .color = Colors::white}), .fontSize = 12})};
  // The test and quiz buttons are independent: an item can show both, either or neither beside
  // "Watch ".
  if (isAttached(item.testTitleId))
    buttons.push_back(PrimaryButton({.onPressed = unlessLocked([&context, item = item] {
                                       // The purchase state passed on is the item's own flag
                                       // compared with "1", not the card's isPurchased. The call
                                       // is detached, so nothing here waits for the test to open.
                                       TestHelper::openTest(context, textForm(item.isPurchased) == "1", text(item.testTitleId), text(item.thumbnail)).detach();
                                     }),
                                     .text = "Attempt test",
                                     .fontSize = 12}));
  if (isAttached(item.quizTitleId))
    buttons.push_back(PrimaryButton({.onPressed = unlessLocked([&context, item = item] { QuizHelper::openQuiz(context, text(item.quizTitleId), text(item.title)); }),
                                     .text = "Attempt quiz",
                                     .fontSize = 12}));

  Views details{Text(text(item.title), {.style = TextStyle{.fontSize = 15, .fontWeight = FontWeight::w600}, .maxLines = 2, .overflow = TextOverflow::ellipsis})};
  // When no date is shown, this gap sits between the title and the row with the PDF control.
  if (!withDate) details.push_back(SizedBox({.height = 40}));
  details.push_back(Row({.children = std::move(infoRow)}));
  details.push_back(SizedBox({.height = 10}));
  details.push_back(Wrap({.spacing = 5, .runSpacing = 5, .children = std::move(buttons)}));
  return GestureDetector({.onTap =
                              [&context, locked, play] {
                                // The card's tap repeats the lock check because play itself has
                                // none; calling play directly would open a locked video.
                                if (locked) return UIHelper::showMessage(context, "You have to purchase the course to view this video");
                                play();
                              },
                          .child = cardFrame(Row({.crossAxisAlignment = CrossAxisAlignment::start,
                                                  .children = {Expanded({.flex = 2, .child = AspectRatio({.aspectRatio = 16.0 / 9.0, .child = picture})}),
                                                               SizedBox({.width = 10}),
                                                               Expanded({.flex = 5,
                                                                         .child = Column({.crossAxisAlignment = CrossAxisAlignment::start,
                                                                                          .mainAxisSize = MainAxisSize::min,
                                                                                          .children = std::move(details)})})}}))});
}

ViewRef CourseRecordedLinkCard::build(BuildContext& context) const {
  const bool locked = !isPurchased && !isFree;
  // The item is copied into the handler, and the link is opened only after the lock check. The
  // subtitle is left empty, so the tile shows the title alone.
  return row(kLink, textForm(item.title), "", locked, [&context, locked, item = item] {
    if (locked) return UIHelper::showMessage(context, kPurchaseFirst);
    openContentLink(context, item).detach();
  });
}

// The visible date decides whether there is a release time at all, and strtotime decides whether
// it has passed. With an empty dateAndTime the item is released even if strtotime lies ahead; with
// a date present and strtotime unreadable it stays held back.
bool CourseRecordedPDFCard::isReleased() const {
  if (UIHelper::isStringNOE(optionalText(item.dateAndTime))) return true;
  // A release date whose moment cannot be read keeps the item back.
  const auto moment = models::asInt(item.strtotime.json());
  // The moment is tested first, so it is dereferenced only when it holds a value.
  return moment && UIHelper::isEpochSecondPassed(*moment);
}

ViewRef CourseRecordedPDFCard::build(BuildContext& context) const {
  const bool locked = !isPurchased && !isFree;
  // Release and lock are separate conditions. A purchased document before its release shows the
  // date and no PDF control; a released but locked one shows the control, which answers with a
  // message.
  const bool released = isReleased();
  // Documents without a thumbnail fall back to the bundled folder picture, fitted whole, while a
  // thumbnail is cropped to cover the square.
  ViewRef picture = UIHelper::isStringNOE(optionalText(item.thumbnail))
                        ? ViewRef(Image::asset("assets/images/folder_pdf.png", {.fit = BoxFit::contain}))
                        : ViewRef(std::make_shared<ImageBuilder>(ImageBuilderOptions{.imageUrl = text(item.thumbnail), .fit = BoxFit::cover}));
  if (locked) picture = Stack({.alignment = Alignments::center, .children = {Positioned::fill(picture), lockIcon(70)}});

  Views details{Text(text(item.title), {.style = TextStyle{.fontSize = 15, .fontWeight = FontWeight::bold}, .maxLines = 2, .overflow = TextOverflow::ellipsis})};
  if (released) {
    details.push_back(SizedBox({.height = 10}));
    if (FlavorConfig::instance().dateTimeInRecorded && !UIHelper::isStringNOE(optionalText(item.dateAndTime)))
      details.push_back(Text(text(item.dateAndTime), {.style = TextStyle{.color = Color(0xFF757575), .fontSize = 13, .fontWeight = FontWeight::bold}}));
    details.push_back(SizedBox({.height = 10}));
    if (hasPdf(item)) {
      // Whichever PDF is chosen, the viewer opens the item's own file.
      auto open = [&context, locked, options = static_cast<const RecordedCardOptions&>(*this)] {
        if (locked) return UIHelper::showMessage(context, "You have to purchase the course to view this pdf");
        const auto& item = options.item;
        // Deciphering happens at the tap, after the lock check, and the result is captured by
        // value because the choice callback can run after this handler has returned.
        const std::string file = decipher(item.fileLink);
        openPdfChoice(context, PdfChoiceItem{item.title, item.id, item.pdfLink, item.pdfLink2, item.saveFlag}, pdfBucket(options),
                      [file](const models::JsonValue&) { return file; });
      };
      details.push_back(GestureDetector({.onTap = open, .child = Image::asset(kViewPdf, {.key = ValueKey<std::string>("view-pdf"), .width = 40, .height = 40})}));
    }
  } else {
    // An unreleased item gets this notice in place of the whole PDF section, so it has no tap
    // target even for a buyer.
    details.push_back(Row({.children = {Image::asset("assets/images/upcomming_live_video.png", {.width = 18, .height = 18}), SizedBox({.width = 6}),
                                        Expanded({.child = Text("Accessible on : " + text(item.dateAndTime), {.style = TextStyle{.color = Color(0xFFD32F2F), .fontSize = 13}})})}}));
    details.push_back(SizedBox({.height = 10}));
  }
  return cardFrame(Row({.crossAxisAlignment = CrossAxisAlignment::start,
                        .children = {Expanded({.flex = 3, .child = AspectRatio({.aspectRatio = 1, .child = picture})}), SizedBox({.width = 10}),
                                     Expanded({.flex = 7,
                                               .child = Column({.crossAxisAlignment = CrossAxisAlignment::start,
                                                                .mainAxisSize = MainAxisSize::min,
                                                                .children = std::move(details)})})}}));
}

// Gives callers the same folder that the tap handler uses, so both sides agree on where the
// document belongs.
models::CourseWiseDownloadData CourseRecordedPDFCard::bucket() const { return pdfBucket(*this); }

// The type is matched exactly, including case: "PDF" gives the document card, while "pdf" falls
// through to the plain title. Only "1" as the free flag makes an item free.
ViewRef recordedRow(const models::CourseRecordData& item, bool isPurchased, const models::AllCourseData& course) {
  const std::string kind = textForm(item.materialType);
  const bool isFree = textForm(item.freeFlag) == "1";
  // hasCourse keeps its default of true, so a PDF opened from this list is filed under the given
  // course. The PDF and link branches move from these options, which works because each returns at
  // once.
  RecordedCardOptions options{.item = item, .isPurchased = isPurchased, .isFree = isFree, .course = course};
  if (kind == "PDF") return std::make_shared<CourseRecordedPDFCard>(std::move(options));
  // The false marks the video as not folder-wise; that flag travels through the options to
  // RecordedHelper::onVideoClick.
  if (kind == "VIDEO") return StyleHelper::getRecordedVideoCard(item, isPurchased, isFree, false, course);
  if (kind == "LINK") return std::make_shared<CourseRecordedLinkCard>(std::move(options));
  if (kind == "QUIZ")
    return std::make_shared<DailyQuizCard>(models::QuizTitlesData::fromCourseRecordData(item),
                                           [](BuildContext& context, const models::QuizTitlesData& quiz) {
                                             QuizHelper::openQuiz(context, quiz.id, quiz.title);
                                           });
  return Padding({.padding = EdgeInsets::all(12), .child = Text(textForm(item.title))});
}

// Lets other screens build the same video card while choosing the folder-wise flag themselves.
ViewRef StyleHelper::getRecordedVideoCard(const models::CourseRecordData& item, bool isPurchased, bool isFree, bool isFolderWise,
                                          const models::AllCourseData& course) {
  return std::make_shared<CourseRecordedVideoCard>(
      RecordedCardOptions{.item = item, .isPurchased = isPurchased, .isFree = isFree, .isFolderWise = isFolderWise, .course = course});
}

}  // namespace app
