/*
 * Builds what stands inside a chat card for text, pictures, PDFs, videos and live classes, and the
 * day headings between messages. Bodies on the institute side put a caption under the content, and
 * own-side bodies put the time there through ownTime. Taps lead to the full-screen picture, the
 * PDF viewer, the video player or the live-class helper. The tap handlers copy the url, picture or
 * class data they need, because they run long after build has returned.
 */
#include "app/ui/chat/chat_bubbles.h"

#include "app/helpers/asset_helper.h"
#include "app/helpers/blank_text.h"
#include "app/helpers/page_route.h"
#include "app/helpers/text_helpers.h"
#include "app/helpers/ui_helper_dialogs.h"
#include "app/models/chat/chat_days.h"
#include "app/models/downloads/course_wise_download_data.h"
#include "app/models/live/course_live_data.h"
#include "app/screens/pdf/my_pdf_viewer.h"
#include "app/screens/video_player/general_video_player.h"
#include "app/ui/linkified_text.h"
#include "app/ui/material_icon.h"
#include "engine/widgets/widgets.h"

using namespace engine;

namespace app {

namespace {

// White, because own bubbles stand on the dark card; the institute's card draws its time itself in
// grey.
const TextStyle timeStyle{.color = Colors::white, .fontSize = 11};

// The time at the lower right of an own bubble, two blanks before it.
ViewRef ownTime(const std::string& time) {
  return Align({.alignment = Alignments::bottomRight, .child = Text("  " + time, {.style = timeStyle})});
}

// A blank caption becomes an empty box, so callers can list it among their children without a
// check of their own.
ViewRef captionView(BuildContext& context, const std::string& text) {
  if (isBlank(text)) return SizedBox::shrink();
  return ChatTextRenderer(context, text);
}

void openPdf(BuildContext& context, const std::string& url) {
  moveTo(context, std::make_shared<MyPDFViewer>(models::CourseWiseDownloadData::others(), "", "", url, std::nullopt));
}

void openVideo(BuildContext& context, const std::string& url) {
  // Playback does not start by itself: the tap opens the player, and the student starts the video
  // there.
  moveTo(context, std::make_shared<GeneralVideoPlayer>(GeneralVideoPlayerOptions{.url = url, .showAppBar = true, .autoPlay = false}));
}

ViewRef pdfPicture() { return Image::asset("assets/images/pdf.png", {.width = 55, .height = 55}); }

// The picture of an image message, 200 by 200, cropped; the button in its corner shows it whole.
ViewRef chatImage(BuildContext& context, const std::string& image) {
  // The fixed size keeps the bubble's height the same while the picture loads, and when it fails
  // and the error text takes its place. The button lies last in the stack, so it is drawn over the
  // picture.
  return SizedBox({.width = 200, .height = 200,
                   .child = Stack({.children = {Positioned::fill(Image::network(image, {.width = 200, .height = 200, .fit = BoxFit::cover,
                                                                                         .errorView = Center({.child = Text("Image not available ")})})),
                                                Positioned({.top = 4, .right = 4,
                                                            .child = IconButton({.onPressed = [&context, image] { UIHelper::showFullScreenImage(context, image); },
                                                                                 .color = Colors::white,
                                                                                 .tooltip = "Full screen",
                                                                                 .child = Icon(materialIcon("fullscreen"))})})}})});
}

}  // namespace

// The tags are replaced before the text is searched for links, so a link followed by "<br>" does
// not take the tag into its address.
ViewRef ChatTextRenderer(BuildContext& context, const std::string& text) {
  return linkifiedText(context, UIHelper::removeBrTag(text) + "\n", TextStyle{.color = Colors::black, .fontSize = 14});
}

ViewRef UserChatTextRenderer(BuildContext& context, const std::string& text) {
  return linkifiedText(context, UIHelper::removeBrTag(text), TextStyle{.color = Colors::white, .fontSize = 18});
}

// The fixed width of 250 makes short and long institute texts equally wide; an own text bubble
// sets no width.
ViewRef AdminChatBubble::build(BuildContext& context) const { return SizedBox({.width = 250, .child = ChatTextRenderer(context, text)}); }

ViewRef UserChatBubble::build(BuildContext& context) const {
  return Column({.crossAxisAlignment = CrossAxisAlignment::end, .mainAxisSize = MainAxisSize::min,
                 .children = {UserChatTextRenderer(context, text), ownTime(time)}});
}

// The picture and its caption both open the full-screen view, so here the corner button is one of
// three ways in. An absent picture is passed on as an empty address.
ViewRef AdminChatImageBubble::build(BuildContext& context) const {
  const std::string image = message.image.value_or("");
  const std::string text = message.userComment.value_or("");
  Views column{GestureDetector({.onTap = [&context, image] { UIHelper::showFullScreenImage(context, image); }, .child = chatImage(context, image)})};
  // Blank captions are left out altogether, since ChatTextRenderer would still add its line break
  // and leave a gap under the picture.
  if (!isBlank(text))
    column.push_back(GestureDetector({.onTap = [&context, image] { UIHelper::showFullScreenImage(context, image); },
                                      .child = ChatTextRenderer(context, text)}));
  return Column({.crossAxisAlignment = CrossAxisAlignment::start, .mainAxisSize = MainAxisSize::min, .children = std::move(column)});
}

// There is no tap handler around this picture, so only its corner button opens it in full.
ViewRef UserChatImageBubble::build(BuildContext& context) const {
  return Column({.crossAxisAlignment = CrossAxisAlignment::end, .mainAxisSize = MainAxisSize::min,
                 .children = {chatImage(context, image), ownTime(time)}});
}

ViewRef AdminPdfChatBubble::build(BuildContext& context) const {
  return Column({.crossAxisAlignment = CrossAxisAlignment::start, .mainAxisSize = MainAxisSize::min,
                 .children = {GestureDetector({.onTap = [&context, url = url] { openPdf(context, url); }, .child = pdfPicture()}),
                              captionView(context, this->caption)}});
}

ViewRef UserPdfChatBubble::build(BuildContext& context) const {
  // Here the detector wraps the whole column, so a tap on the time opens the PDF too.
  return GestureDetector({.onTap = [&context, url = url] { openPdf(context, url); },
                          .child = Column({.crossAxisAlignment = CrossAxisAlignment::end, .mainAxisSize = MainAxisSize::min,
                                           .children = {pdfPicture(), ownTime(time)}})});
}

ViewRef AdminVideoChatBubble::build(BuildContext& context) const {
  // One handler is shared by the icon and the caption; each detector gets its own copy of it, with
  // its own copy of the url.
  auto open = [&context, url = url] { openVideo(context, url); };
  Views column{GestureDetector({.onTap = open, .child = Icon(materialIcon("play_circle_filled"), {.size = 50})})};
  if (!isBlank(this->caption)) column.push_back(GestureDetector({.onTap = open, .child = ChatTextRenderer(context, this->caption)}));
  return Column({.crossAxisAlignment = CrossAxisAlignment::start, .mainAxisSize = MainAxisSize::min, .children = std::move(column)});
}

ViewRef UserVideoChatBubble::build(BuildContext& context) const {
  return GestureDetector({.onTap = [&context, url = url] { openVideo(context, url); },
                          .child = Column({.crossAxisAlignment = CrossAxisAlignment::end, .mainAxisSize = MainAxisSize::min,
                                           .children = {Icon(materialIcon("play_circle_filled"), {.size = 50, .color = Colors::white}),
                                                        ownTime(time)}})});
}

ViewRef AdminLiveClassChatBubble::build(BuildContext& context) const {
  const auto live = models::CourseLiveData::fromChat(message);
  // The item gathers the purchase, free, course, class and ytFlag values that videoClick is given.
  // It is made at build time, so a tap acts on the values of the last build.
  const LiveClassItem item{live.isPurchased, live.freeFlag, live.courseId, live.id, live.ytFlag};
  // An absent flag counts as not folder-wise.
  const bool folderWise = message.folderWiseCourse.value_or(false);
  const std::string image = message.image.value_or("");
  // Both arms are wrapped in ViewRef because the conditional operator needs one common type, and
  // an icon and a sized box differ.
  ViewRef picture = isBlank(image)
                        ? ViewRef(Icon(materialIcon("live_tv"), {.size = 50}))
                        : ViewRef(SizedBox({.width = 200, .height = 200,
                                            .child = Stack({.children = {Positioned::fill(Image::network(image, {.fit = BoxFit::cover})),
                                                                         Center({.child = Icon(materialIcon("play_circle_filled"),
                                                                                               {.size = 50, .color = Colors::white})})}})}));
  return Column({.crossAxisAlignment = CrossAxisAlignment::start, .mainAxisSize = MainAxisSize::min,
                 .children = {GestureDetector({.onTap = [&context, item, folderWise] {
                                                 // The tap handler cannot wait for the asynchronous
                                                 // call, so the work is detached and runs on after
                                                 // the handler returns.
                                                 LiveVideoHelper::videoClick(context, item, folderWise, VideoClickOptions{}).detach();
                                               },
                                               .child = picture}),
                              captionView(context, this->caption)}});
}

// Days are compared as text, so dayKey must come from chatDayKey or be spelled exactly like its
// result. Any other key, including an older day or a future one, is returned unchanged. Passing
// now in keeps the result dependent on the arguments alone.
std::string chatDateLabel(const std::string& dayKey, std::chrono::system_clock::time_point now) {
  if (dayKey == models::chatDayKey(now)) return "Today";
  if (dayKey == models::chatDayKey(now - std::chrono::seconds(86400))) return "Yesterday";
  return dayKey;
}

ViewRef chatDateSeparator(const std::string& dayKey) {
  // The clock is read when the heading is built, so one made before midnight goes on saying
  // "Today" until it is built again.
  const std::string label = chatDateLabel(dayKey, EventLoop::current().wallNow());
  return Padding({.padding = EdgeInsets::symmetric(0, 8),
                  .child = Center({.child = Text(label, {.style = TextStyle{.color = Colors::grey, .fontSize = 17}})})});
}

}  // namespace app
