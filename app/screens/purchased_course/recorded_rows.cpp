#include "app/screens/purchased_course/recorded_rows.h"

#include "app/api/security.h"
#include "app/helpers/content_link.h"
#include "app/helpers/page_route.h"
#include "app/helpers/pdf_choice.h"
#include "app/helpers/quiz_helper.h"
#include "app/helpers/recorded_helper.h"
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

constexpr const char* kPurchaseFirst = "Purchase the course to view this content";

ViewRef row(IconData icon, const std::string& title, const std::string& subtitle, bool locked, std::function<void()> onTap) {
  return Card({.child = ListTile({.leading = Icon(icon, {.size = 32, .color = Color(0xFF1565C0)}),
                                  .title = Text(title, {.style = TextStyle{.fontSize = 16, .fontWeight = FontWeight::w600}, .maxLines = 2}),
                                  .subtitle = subtitle.empty() ? ViewRef{} : ViewRef(Text(subtitle, {.maxLines = 1})),
                                  .trailing = locked ? ViewRef(Icon(kLock, {.size = 20, .color = Color(0xFF757575)})) : ViewRef{},
                                  .onTap = std::move(onTap)})});
}

}  // namespace

ViewRef CourseRecordedVideoCard::build(BuildContext& context) const {
  const bool locked = !isPurchased && !isFree;
  return row(kPlay, textForm(item.title), textForm(item.dateAndTime) == "null" ? "" : textForm(item.dateAndTime), locked,
             [&context, locked, options = static_cast<const RecordedCardOptions&>(*this)] {
               if (locked) return UIHelper::showMessage(context, "You have to purchase the course to view this video");
               RecordedHelper::onVideoClick(context, options.item, options.course, options.isFolderWise).detach();
             });
}

ViewRef CourseRecordedLinkCard::build(BuildContext& context) const {
  const bool locked = !isPurchased && !isFree;
  return row(kLink, textForm(item.title), "", locked, [&context, locked, item = item] {
    if (locked) return UIHelper::showMessage(context, kPurchaseFirst);
    openContentLink(context, item).detach();
  });
}

ViewRef CourseRecordedPDFCard::build(BuildContext& context) const {
  const bool locked = !isPurchased && !isFree;
  return row(kPdf, textForm(item.title), "", locked, [&context, locked, item = item, course = course] {
    if (locked) return UIHelper::showMessage(context, "You have to purchase the course to view this pdf");
    // Whichever PDF is chosen, the viewer opens the item's own file.
    const std::string file = Security::decrypt(item.fileLink.isNull() ? "" : textForm(item.fileLink));
    openPdfChoice(context, item, course, [file](const models::JsonValue&) { return file; });
  });
}

ViewRef recordedRow(const models::CourseRecordData& item, bool isPurchased, const models::AllCourseData& course) {
  const std::string kind = textForm(item.materialType);
  const bool isFree = textForm(item.freeFlag) == "1";
  RecordedCardOptions options{.item = item, .isPurchased = isPurchased, .isFree = isFree, .course = course};
  if (kind == "PDF") return std::make_shared<CourseRecordedPDFCard>(std::move(options));
  if (kind == "VIDEO") return std::make_shared<CourseRecordedVideoCard>(std::move(options));
  if (kind == "LINK") return std::make_shared<CourseRecordedLinkCard>(std::move(options));
  if (kind == "QUIZ")
    return std::make_shared<DailyQuizCard>(models::QuizTitlesData::fromCourseRecordData(item),
                                           [](BuildContext& context, const models::QuizTitlesData& quiz) {
                                             QuizHelper::openQuiz(context, quiz.id, quiz.title);
                                           });
  return Padding({.padding = EdgeInsets::all(12), .child = Text(textForm(item.title))});
}

}  // namespace app
