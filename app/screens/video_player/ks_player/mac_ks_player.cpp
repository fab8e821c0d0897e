/*
 * Lays out the native video with a draggable round button and a side panel, and turns taps on
 * timestamps into seeks of the native player. Each build measures the page, decides whether the
 * panel goes beside or under the video, and sizes the video box to match. The measured size is
 * kept in the state, because the end of a drag needs it to hold the button inside the player. The
 * panel's content follows the PDF bloc: an open PDF takes the place of the details until it is
 * closed.
 */
#include "app/screens/video_player/ks_player/mac_ks_player.h"

#include <algorithm>
#include <cmath>
#include <cctype>
#include <cstdlib>

#include <fmt/format.h>

#include "app/api/security.h"
#include "app/blocs/pdf_on_player/pdf_on_player_bloc.h"
#include "app/helpers/logging.h"
#include "app/models/catalogue/carried_value.h"
#include "app/native_player_bridge/ks_player_controls.h"
#include "app/native_player_bridge/ks_player_view.h"
#include "app/screens/pdf/my_pdf_viewer.h"
#include "app/ui/comments/common_comments_screen.h"
#include "app/ui/state_views.h"
#include "app/ui/video_player/video_timestamp.h"
#include "engine/views/bloc_builder.h"
#include "engine/views/theme.h"
#include "engine/widgets/widgets.h"

using namespace engine;

namespace app {

namespace {

const IconData kInfoOutline{0xe33d, "MaterialIcons", "info_outline"};
const IconData kChevronRight{0xe15f, "MaterialIcons", "chevron_right"};
const IconData kAccessTime{0xe03a, "MaterialIcons", "access_time"};
constexpr Color kDarkGrey = 0xFF616161;
constexpr double kAppBarHeight = 56;

// Reads one JSON field, chosen by member pointer, as text. A missing item and a null field both
// give an empty string, so the labels need no checks of their own.
std::string textOr(const std::optional<models::CourseRecordData>& item, const models::JsonValue models::CourseRecordData::*field) {
  if (!item || ((*item).*field).isNull()) return "";
  return models::textForm((*item).*field);
}

// An empty text counts as blank too. Taking each character as unsigned char matters, because
// std::isspace is undefined for negative values other than EOF.
bool isBlank(const std::string& text) {
  return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c); });
}

// Holds whether the panel is open and where the button rests. Both live only as long as this
// state, so a newly opened player starts with the panel closed.
class MacKSPlayerState final : public State<MacKSPlayer> {
 public:
  ViewRef build(BuildContext& context) override {
    // Kept for the drag handler, which runs outside build and clamps the dropped button to this
    // size.
    whole_ = playerSize(context);
    // A third of a narrow window cannot hold the panel's title and chips: there the panel goes
    // under the video, at the whole width. The video keeps its place in the tree either way, so
    // that the native view (and the playing video) stays when the panel opens or closes.
    const bool beside = isRightPanelOpen && !MacKSPlayer::panelGoesBelow(whole_.width);
    const bool below = isRightPanelOpen && !beside;
    // The 16:9 box as large as its share of the width allows, and never taller than the body.
    const double share = beside ? whole_.width * 2 / 3 : whole_.width;
    Views player{SizedBox({.height = std::min(bodyHeight(context), share * 9 / 16), .child = playerArea()})};
    if (below) player.push_back(Expanded({.child = sidePanel()}));
    // The 2 to 1 split must match the two-thirds share used for the height above, or the video box
    // would no longer be 16:9.
    Views row{Expanded({.flex = beside ? 2 : 1,
                        .child = Column({.crossAxisAlignment = CrossAxisAlignment::stretch, .children = std::move(player)})})};
    if (beside) row.push_back(Expanded({.flex = 1, .child = sidePanel()}));
    return Row({.crossAxisAlignment = CrossAxisAlignment::start, .children = std::move(row)});
  }

 private:
  // The player fills the page body under the app bar: its width, and its height while the
  // panel (which fills the body) is open, else the 16:9 box's.
  Size playerSize(BuildContext& context) const {
    const double width = MediaQuery::of(context).size.width;
    const double body = bodyHeight(context);
    if (isRightPanelOpen) return {width, body};
    return {width, std::min(body, width * 9 / 16)};
  }

  static double bodyHeight(BuildContext& context) {
    const auto& media = MediaQuery::of(context);
    // A window shorter than the bar and top padding would give a negative height, so the result
    // stops at zero.
    return std::max(0.0, media.size.height - media.padding.top - kAppBarHeight);
  }

  ViewRef playerArea() {
    // The resting place plus the movement of the current drag. It is not clamped here, so the
    // button follows the pointer past the edges until it is dropped.
    const Offset at = buttonOffset + dragged_;
    // Clipping is off because the button may rest outside the video box: with the panel open it
    // can be dropped anywhere in the body's full height.
    return Stack({.clip = false,
                  .children = {AspectRatio({.aspectRatio = 16.0 / 9.0,
                                            .child = std::make_shared<KsPlayerView>(KsPlayerViewOptions{.config = view().config,
                                                                                                         .onViewCreated = [](int) {}})}),
                               Positioned({.left = at.dx, .top = at.dy, .child = floatingButton()})}});
  }

  ViewRef floatingButton() {
    auto circle = Container({.width = MacKSPlayer::kButtonSize,
                             .height = MacKSPlayer::kButtonSize,
                             .decoration = BoxDecoration{.color = Colors::grey.withOpacity(0.7),
                                                         .boxShadow = {BoxShadow{.color = 0x3D000000, .offset = {0, 2}, .blurRadius = 4}},
                                                         .shape = BoxShape::circle},
                             .alignment = Alignments::center,
                             .child = Icon(isRightPanelOpen ? kChevronRight : kInfoOutline,
                                           {.size = 24, .color = Colors::black.withOpacity(0.7)})});
    return GestureDetector({.key = ValueKey<std::string>("ks-player-button"),
                            .onTap = [this] { _toggleRightPanel(); },
                            .onPanStart = [this](const DragDetails&) { setState([this] { dragged_ = {}; }); },
                            .onPanUpdate = [this](const DragDetails& update) { setState([this, update] { dragged_ = update.totalDelta; }); },
                            .onPanEnd = [this](const DragDetails&) {
                              // The new resting place is worked out before dragged_ is cleared; in
                              // the other order the button would jump back to where the drag
                              // began.
                              setState([this] {
                                buttonOffset = MacKSPlayer::droppedButtonOffset(buttonOffset, dragged_, whole_);
                                dragged_ = {};
                              });
                            },
                            .child = std::move(circle)});
  }

  ViewRef sidePanel() {
    auto close = Row({.mainAxisAlignment = MainAxisAlignment::end,
                      .children = {IconButton({.onPressed = [this] { _toggleRightPanel(); },
                                               .color = kDarkGrey,
                                               .iconSize = 20,
                                               .child = Icon(Icons::close, {.size = 20, .color = kDarkGrey})})}});
    return Container({.decoration = BoxDecoration{.color = Colors::white,
                                                  .boxShadow = {BoxShadow{.color = 0x1F000000, .offset = {-2, 0}, .blurRadius = 6}}},
                      .child = Column({.crossAxisAlignment = CrossAxisAlignment::stretch,
                                       .children = {close, Expanded({.child = panelBody()})}})});
  }

  ViewRef panelBody() {
    return BlocBuilder<PdfOnPlayerBloc>([this](BuildContext&, const PdfOnPlayerState& state) -> ViewRef {
      // Only the open state shows the PDF; every other state of the bloc falls back to the
      // details.
      if (const auto* open = std::get_if<OpenPdfState>(&state)) return pdfBeside(open->link);
      return details();
    });
  }

  ViewRef pdfBeside(const std::string& link) {
    const auto& item = view().item;
    std::optional<std::string> saveFlag;
    // A null flag stays unset instead of becoming an empty string, unlike the title and id passed
    // below.
    if (item && !item->saveFlag.isNull()) saveFlag = models::textForm(item->saveFlag);
    auto pdf = std::make_shared<MyPDFViewer>(view().downloadData, textOr(item, &models::CourseRecordData::title),
                                             textOr(item, &models::CourseRecordData::id), Security::decryptOrSame(link), saveFlag,
                                             MyPDFViewerOptions{.showAppbar = false, .forceHideSaveOptions = true});
    // The viewer's own app bar is turned off, so this button is laid over the PDF to send the
    // event that closes it.
    auto back = IconButton({.onPressed = [this] { context().read<PdfOnPlayerBloc>().add(ClosePdfEvent{}); },
                            .color = Colors::black,
                            .iconSize = 24,
                            .child = Icon(Icons::arrowBack, {.size = 24, .color = Colors::black})});
    return Stack({.children = {Positioned::fill(pdf), Positioned({.left = 0, .top = 0, .child = back})}});
  }

  ViewRef details() {
    const auto& item = view().item;
    Views column{Text(textOr(item, &models::CourseRecordData::title),
                      {.style = TextStyle{.fontSize = 16, .fontWeight = FontWeight::w600}, .maxLines = 3, .textAlign = TextAlign::left}),
                 SizedBox({.height = 16})};
    // The row is left out for a downloaded file and when the time is empty or only spaces.
    if (!view().isDownloaded && !isBlank(view().timeLeft))
      column.push_back(Row({.mainAxisAlignment = MainAxisAlignment::center,
                            .children = {Icon(kAccessTime, {.size = 18, .color = Colors::grey}), SizedBox({.width = 4}),
                                         Text("Time Left : " + view().timeLeft, {.style = TextStyle{.color = Colors::grey}})}}));
    column.push_back(SizedBox({.height = 16}));
    // The builder is optional, and calling an empty std::function would throw.
    if (view().buildActions) column.push_back(view().buildActions(view().courseConfig));
    column.push_back(SizedBox({.height = 16}));
    // The fixed height gives the comments or timestamps a bounded area inside the scrolling
    // column.
    if (item) column.push_back(SizedBox({.height = 400, .child = commentsOrTimestamps(*item)}));
    return std::make_shared<SingleChildScrollView>(
        Padding({.padding = EdgeInsets::all(12), .child = Column({.crossAxisAlignment = CrossAxisAlignment::start, .children = std::move(column)})}));
  }

  ViewRef commentsOrTimestamps(const models::CourseRecordData& item) {
    const std::string courseId = item.courseId.isNull() ? "" : models::textForm(item.courseId);
    const std::string videoId = item.id.isNull() ? "" : models::textForm(item.id);
    // Exactly "1" selects the comments; another value, or an unset one, selects the timestamps.
    if (view().courseConfig.SHOW_CHAT_IN_RECORDED_VIDEOS == "1")
      return std::make_shared<CommonCommentsScreen>(
          CommonCommentsScreenOptions{.contentId = videoId, .isFolderCourse = view().folderWise.value_or(false)});
    return std::make_shared<VideoTimestamp>(courseId, videoId, view().folderWise.value_or(false),
                                            [](const models::VideoTimestampModel& point) { seekTo(point.fromTime); });
  }

  static void seekTo(const std::string& fromTime) {
    // A start time that cannot be read becomes 0, so tapping such a timestamp goes to the
    // beginning of the video.
    const double seconds = MacKSPlayer::timestampSeconds(fromTime);
    KsPlayerControls::seekToTimestamp(seconds).then([seconds](bool done) {
      dLog((done ? "Successfully seeked to " : "Failed to seek to ") + decimalSeconds(seconds) + "s");
    });
  }

  // Shared by the round button and the panel's close button, so both act on the same flag.
  void _toggleRightPanel() {
    setState([this] { isRightPanelOpen = !isRightPanelOpen; });
  }

  bool isRightPanelOpen = false;
  Offset buttonOffset{20, 20};
  Offset dragged_{};  // how far the button has moved in the drag under way
  Size whole_{};
};

}  // namespace

Offset MacKSPlayer::droppedButtonOffset(Offset start, Offset moved, Size whole) {
  // In an 800 by 450 player, a button at (20, 20) moved by (900, -50) would land at (920, -30) and
  // is put at (760, 0). The inner max keeps the upper limit from going below zero in a player
  // smaller than the button, which std::clamp does not allow.
  const Offset dropped = start + moved;
  return {std::clamp(dropped.dx, 0.0, std::max(0.0, whole.width - kButtonSize)),
          std::clamp(dropped.dy, 0.0, std::max(0.0, whole.height - kButtonSize))};
}

// A width of 780 gives exactly 260 and stays beside the video; 779 goes below.
bool MacKSPlayer::panelGoesBelow(double width) { return width / 3 < kPanelMinWidth; }

double MacKSPlayer::timestampSeconds(const std::string& fromTime) {
  const char* begin = fromTime.c_str();
  char* end = nullptr;
  const double seconds = std::strtod(begin, &end);
  // The whole text must be a finite number. "75.5" gives 75.5, while "1:30" stops at the colon and
  // gives 0, as do an empty text, "inf" and "nan".
  if (end == begin || *end != '\0' || !std::isfinite(seconds)) return 0;
  return seconds;
}

std::string decimalSeconds(double seconds) {
  std::string text = fmt::format("{}", seconds);
  // A whole number such as 12 may be formatted without a point and then gains ".0". The "e" leaves
  // exponent forms such as 1e+20 alone, and the "n" does the same for inf and nan.
  if (text.find_first_of(".en") == std::string::npos) text += ".0";
  return text;
}

std::unique_ptr<StateBase> MacKSPlayer::createState() const { return std::make_unique<MacKSPlayerState>(); }

}  // namespace app
