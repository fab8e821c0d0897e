/*
 * Draws one class as a card: its picture and, beside it, either the actions for a live class or
 * the start time of an upcoming one. build works out once whether the class is locked and uses
 * that for the padlock and for opening PDFs, while watching is left to LiveVideoHelper, which is
 * given the purchase and free flags. Fields are mostly read through text, so a null one acts as an
 * empty string in tests and labels.
 */
#include "app/screens/live/live_upcoming_card.h"

#include "app/api/security.h"
#include "app/helpers/blank_text.h"
#include "app/helpers/live_video_helper.h"
#include "app/helpers/pdf_choice.h"
#include "app/helpers/share_links.h"
#include "app/helpers/style_helper.h"
#include "app/helpers/ui_helper_dialogs.h"
#include "app/helpers/youtube_links.h"
#include "app/models/catalogue/carried_value.h"
#include "app/ui/buttons.h"
#include "app/ui/image_builder.h"
#include "engine/widgets/widgets.h"

using namespace engine;

namespace app {

namespace {

using models::textForm;

const IconData kLock{0xe897, "MaterialIcons", "lock"};
const IconData kPlay{0xe037, "MaterialIcons", "play_arrow"};
constexpr Color kBorder = 0xFFE0E0E0;

std::string text(const models::JsonValue& value) { return value.isNull() ? "" : textForm(value); }

// A full web address is the picture itself; otherwise the video's own thumbnail is made from it.
std::string pictureOf(const models::CourseLiveData& live) {
  // videoId decides, while both branches use thumbnail: "https" anywhere in the id keeps the
  // thumbnail as it is, otherwise it goes through getThumbnail.
  if (text(live.videoId).find("https") != std::string::npos) return text(live.thumbnail);
  return UIHelper::getThumbnail(text(live.thumbnail));
}

void openPdfs(BuildContext& context, const models::CourseLiveData& live, bool locked) {
  // Purchase alone is asked here, not the free flag. A null isPurchased reads as "", which is not
  // "0", so it goes on to the choice with the locked state passed along.
  if (text(live.isPurchased) == "0") {
    UIHelper::showMessage(context, "Purchase the course to view this content");
    return;
  }
  // The links are passed on as they came, and the callback puts the chosen one through
  // decryptOrSame. The last argument is the reverse of locked.
  openPdfChoice(context, PdfChoiceItem{live.title, live.id, live.pdfLink, live.pdfLink2, live.saveFlag},
                models::CourseWiseDownloadData{.thumbnail = "", .name = "", .type = text(live.courseId)},
                [](const models::JsonValue& chosen) { return Security::decryptOrSame(text(chosen)); }, !locked);
}

}  // namespace

ViewRef LiveUpcomingCard::build(BuildContext& context) const {
  // Either flag is enough to unlock: isPurchased "0" with freeFlag "1" is open, while two nulls
  // are locked.
  const bool locked = text(live.isPurchased) != "1" && text(live.freeFlag) != "1";
  Views picture{Positioned::fill(ImageBuilder({.imageUrl = pictureOf(live)}))};
  if (locked) picture.push_back(Center({.child = Icon(kLock, {.size = 28, .color = Color(0xFF9E9E9E)})}));

  Views side{Text(text(live.title), {.style = TextStyle{.fontSize = 16, .fontWeight = FontWeight::bold}, .maxLines = 2,
                                      .overflow = TextOverflow::ellipsis}),
             SizedBox({.height = 6})};
  if (isLive) {
    // Built here and captured by value, so the tap does not depend on this card object still
    // existing.
    const LiveClassItem item{live.isPurchased, live.freeFlag, live.courseId, live.id, live.ytFlag};
    const bool folderWise = text(live.folderWiseCourse) == "1";
    Views row{PrimaryButton({.onPressed = [&context, item, folderWise] {
                               const VideoClickOptions options;
                               LiveVideoHelper::videoClick(context, item, folderWise, options).detach();
                             },
                             .text = "Watch ",
                             .leading = Icon(kPlay, {.size = 18, .color = Colors::white})})};
    // One link that is not blank is enough for the PDF icon. It is drawn on a locked class too,
    // and openPdfs decides at the tap.
    if (!isBlank(text(live.pdfLink)) || !isBlank(text(live.pdfLink2)))
      row.push_back(GestureDetector({.key = ValueKey<std::string>("view-pdf"),
                                     .onTap = [&context, live = live, locked] { openPdfs(context, live, locked); },
                                     .child = Padding({.padding = EdgeInsets::only(10, 0, 0, 0),
                                                       .child = Image::asset("assets/images/view_pdf_dialog.png", {.width = 28, .height = 28})})}));
    side.push_back(Row({.children = std::move(row)}));
    side.push_back(UIHelper::buildShareWidget(AppLinkType::live, context, text(live.id), text(live.title),
                                              {.streamId = text(live.recordingSchedule)}));
  } else {
    // An upcoming class gets no watch, PDF or share action.
    side.push_back(Row({.children = {Image::asset("assets/images/upcomming_live_video.png", {.width = 20, .height = 20}),
                                     SizedBox({.width = 6}),
                                     Expanded({.child = Text("Live at " + text(live.dateAndTime),
                                                             {.style = TextStyle{.color = Colors::red}})})}}));
  }
  // Picture and text share the width 3 to 5 after the gap of 10. With 330 inside the padding, 320
  // are left: 120 for the picture and 200 for the text, and 16:9 makes the picture 67.5 high.
  return Container(
      {.padding = EdgeInsets::all(8),
       .margin = EdgeInsets::symmetric(8, 4),
       .decoration = BoxDecoration{.color = Colors::white, .borderRadius = BorderRadius::circular(10), .border = Border::all({.color = kBorder})},
       .child = Row({.crossAxisAlignment = CrossAxisAlignment::start,
                     .children = {Expanded({.flex = 3, .child = AspectRatio({.aspectRatio = 16.0 / 9.0,
                                                                              .child = ClipRRect({.borderRadius = BorderRadius::circular(8),
                                                                                                  .child = Stack({.children = std::move(picture)})})})}),
                                  SizedBox({.width = 10}),
                                  Expanded({.flex = 5, .child = Column({.crossAxisAlignment = CrossAxisAlignment::start,
                                                                        .children = std::move(side)})})}})});
}

// isLive picks what stands under the title: true gives the watch row and sharing, false the "Live
// at" line.
ViewRef StyleHelper::getLiveUpcommingCard(const models::CourseLiveData& live, bool isLive) {
  return std::make_shared<LiveUpcomingCard>(live, isLive);
}

}  // namespace app
