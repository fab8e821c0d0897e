/*
 * Draws one content item of a folder course as a tile and decides what may be opened from it. The
 * tile puts a thumbnail beside the title and a sub-title that depends on the item's kind; videos
 * get the richest one, with extra links and buttons. Two separate rules steer it: availability
 * compares the item's scheduled moment with the clock, and the lock depends on the course being
 * bought and the item being free. Both are worked out during build and captured by the tap
 * handlers, so a tile follows a change only when it is built again. The StyleHelper functions at
 * the end create the tiles for the lists.
 */
#include "app/screens/folder_courses/folder_content_tiles.h"

#include <algorithm>
#include <cctype>

#include "app/api/security.h"
#include "app/config/flavor_config.h"
#include "app/helpers/blank_text.h"
#include "app/helpers/folder_course_helper.h"
#include "app/helpers/page_route.h"
#include "app/helpers/test_helper.h"
#include "app/helpers/pdf_choice.h"
#include "app/helpers/quiz_helper.h"
#include "app/helpers/style_helper.h"
#include "app/helpers/ui_helper_dialogs.h"
#include "app/helpers/youtube_links.h"
#include "app/models/catalogue/carried_value.h"
#include "app/models/json.h"
#include "app/models/config/configuration_model.h"
#include "app/storage/local_repo.h"
#include "app/ui/buttons.h"
#include "app/ui/image_builder.h"
#include "app/ui/web/my_web_view.h"
#include "engine/core/event_loop.h"
#include "engine/widgets/widgets.h"

using namespace engine;

namespace app {

namespace {

using models::textForm;

const IconData kLock{0xe3ae, "MaterialIcons", "lock"};
const IconData kTimer{0xe662, "MaterialIcons", "timer"};
const IconData kCheckCircle{0xe159, "MaterialIcons", "check_circle"};
const IconData kPicture{0xe3f4, "MaterialIcons", "image"};
const Color kGrey{0xFF9E9E9E};
const Color kRed{0xFFD32F2F};

std::string text(const models::JsonValue& value) { return value.json().is_null() ? "" : textForm(value); }

// The item's kind in lower case, so "PDF" and "pdf" are treated alike in the comparisons below.
// The lambda takes unsigned char because std::tolower is undefined for negative values other than
// EOF.
std::string kindOf(const models::CourseRecordData& item) {
  std::string kind = text(item.materialType);
  std::transform(kind.begin(), kind.end(), kind.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return kind;
}

// Both an empty id and "-1" mean that no test or quiz belongs to the item; an id such as "15"
// brings up the button.
bool isAttached(const models::JsonValue& id) {
  const std::string value = text(id);
  return !value.empty() && value != "-1";
}

ViewRef overIcon(ViewRef picture, const IconData* icon, Color color) {
  // Without an icon the picture is returned as it is, with no Stack around it.
  if (!icon) return picture;
  return Stack({.alignment = Alignments::center, .children = {picture, Icon(*icon, {.size = 30, .color = color})}});
}

// Takes the first picture that fits: the item's own thumbnail, then the YouTube one, then a fixed
// image for documents and folders, and last an image box without a URL. All but that last one can
// carry a lock.
ViewRef thumbnailOf(const std::string& kind, const models::CourseRecordData& item, bool locked) {
  const std::string thumbnail = text(item.thumbnail);
  const IconData* play = kind == "video" && !locked ? &Icons::playArrow : nullptr;
  // The lock goes before the play arrow, so a locked video shows only the lock. An unlocked PDF
  // with a thumbnail gets no icon at all.
  const IconData* mark = locked ? &kLock : play;
  const Color markColor = locked ? kGrey : Colors::white;
  if (!thumbnail.empty()) return overIcon(ImageBuilder({.imageUrl = thumbnail, .aspectRatio = 16.0 / 9}), mark, markColor);
  if (text(item.ytFlag) == "1") {
    std::string id;
    try {
      // An id that cannot be decrypted must not stop the whole list from being built, so the
      // exception ends here and id stays empty.
      id = Security::decrypt(text(item.videoId));
    } catch (const std::exception&) {
    }
    // The play arrow does not depend on the kind here: the YouTube flag alone is enough for an
    // unlocked item.
    return overIcon(ImageBuilder({.imageUrl = UIHelper::getThumbnail(id), .aspectRatio = 16.0 / 9}), locked ? &kLock : &Icons::playArrow,
                    markColor);
  }
  auto asset = [](const char* path) { return Image::asset(path, {.height = 60, .fit = BoxFit::contain}); };
  if (kind == "pdf" || kind == "doc") return overIcon(asset("assets/images/folder_doc.png"), locked ? &kLock : nullptr, kGrey);
  if (kind == "folder") return overIcon(asset("assets/images/folder.png"), locked ? &kLock : nullptr, kGrey);
  if (kind == "video") return overIcon(ImageBuilder({.aspectRatio = 16.0 / 9}), mark, markColor);
  return ImageBuilder({.aspectRatio = 16.0 / 9});
}

ViewRef smallText(std::string value, TextStyle style = {.color = Color(0xFF757575), .fontSize = 12}) {
  return Text(std::move(value), {.style = style, .maxLines = 1, .overflow = TextOverflow::ellipsis});
}

class TileState final : public State<FolderCourseContentTile> {
 public:
  void initState() override {
    storage::LocalRepo().getConfiguration().then(guarded([this](std::shared_ptr<const ConfigurationModel> configuration) {
      // Counts show only when the setting is exactly "0". A missing configuration, another value
      // or a failed read leaves them hidden, which is also the starting value.
      const bool show = configuration && configuration->courseRemoteConfig.HIDE_COUNT_IN_FOLDER_COURSES == "0";
      // Skips a rebuild when nothing changes, which is the usual case for hidden counts.
      if (show != showCounts_) setState([&] { showCounts_ = show; });
    }), [](std::exception_ptr) {});
  }

  ViewRef build(BuildContext& context) override {
    const auto& item = view().item;
    const std::string kind = kindOf(item);
    const bool locked = isContentLocked(item, view().course);
    const bool available = isContentAvailable(item);
    // Tiles inside a sub-folder get a tighter padding than those on the first level.
    const double inset = view().fromSubFolder ? 6 : 10;
    auto tile = Container({.padding = EdgeInsets::all(inset),
                           .margin = EdgeInsets::symmetric(8, 4),
                           .decoration = BoxDecoration{.color = Colors::white, .borderRadius = BorderRadius::circular(8),
                                                       .border = Border::all({.color = Color(0xFFE0E0E0)})},
                           .child = Row({.crossAxisAlignment = CrossAxisAlignment::start,
                                         .children = {Expanded({.flex = 3, .child = thumbnailOf(kind, item, locked)}),
                                                      SizedBox({.width = 10}),
                                                      Expanded({.flex = 7,
                                                                .child = Column({.crossAxisAlignment = CrossAxisAlignment::start,
                                                                                 .mainAxisSize = MainAxisSize::min,
                                                                                 .children = {Text(text(item.title),
                                                                                                   {.style = TextStyle{.fontSize = 14, .fontWeight = FontWeight::w600},
                                                                                                    .maxLines = 1,
                                                                                                    .overflow = TextOverflow::ellipsis}),
                                                                                              subTitle(context, kind, locked, available)}})})}})});
    return InkWell({.key = ValueKey<std::string>("content-tile-" + text(item.id)),
                    .onTap = [this, &context, available, locked] {
                      // Availability is tested before the lock: a tap on an item that is still
                      // waiting does nothing, even if it is locked too, and only an available
                      // locked item brings the purchase message.
                      if (!available) return;
                      if (locked) {
                        UIHelper::showMessage(context, FlavorConfig::instance().purchaseCourseMessage);
                        return;
                      }
                      // The item and course are read from the view at tap time. The navigation
                      // runs on by itself; the tap handler does not wait for it.
                      FolderCourseHelper::handleContentNavigation(view().item, context, view().course, view().fromSubFolder,
                                                                  {.initialNavigation = !view().fromSubFolder})
                          .detach();
                    },
                    .child = tile});
  }

 private:
  // Each button first shows the purchase message on a locked tile.
  std::function<void()> gated(BuildContext& context, bool locked, std::function<void()> action) {
    // Wraps an action instead of disabling its button, so that a press on a locked tile explains
    // itself. The action is moved into the returned function, which may be called many times.
    return [&context, locked, action = std::move(action)] {
      if (locked) {
        UIHelper::showMessage(context, FlavorConfig::instance().purchaseCourseMessage);
        return;
      }
      action();
    };
  }

  ViewRef dateLine() const {
    // The date line depends on the app's flavor; without it an empty box takes its place, so
    // callers can add the result unchecked.
    if (!FlavorConfig::instance().showDateTimeInCourseContent) return SizedBox::shrink();
    return smallText(text(view().item.dateAndTime), TextStyle{.color = kGrey, .fontSize = 11});
  }

  // Chooses the part under the title by kind. Videos have their own builder, documents show a
  // date, folders their counts, and other kinds nothing.
  ViewRef subTitle(BuildContext& context, const std::string& kind, bool locked, bool available) {
    const auto& item = view().item;
    if (kind == "video") return videoSubTitle(context, locked, available);
    if (kind == "pdf" || kind == "doc") {
      if (available) return dateLine();
      // Shown whatever the flavor says about dates, since it tells the reader when the document
      // opens.
      return Text("Accessible on : " + text(item.dateAndTime), {.style = TextStyle{.color = kRed, .fontSize = 12, .fontWeight = FontWeight::bold}});
    }
    if (kind == "folder") {
      if (!showCounts_) return SizedBox::shrink();
      Views counts;
      // Moving each text is fine because the vector is a temporary that the loop keeps alive until
      // its end.
      for (auto& count : folderCountTexts(item)) counts.push_back(smallText(std::move(count)));
      return Row({.children = std::move(counts)});
    }
    return SizedBox::shrink();
  }

  // Builds the lines from top to bottom: allowed time, then duration on the left with icons on the
  // right, then either the premiere notice or the buttons. Parts without data are left out.
  ViewRef videoSubTitle(BuildContext& context, bool locked, bool available) {
    const auto& item = view().item;
    Views lines;
    if (!text(item.maxTimeAllowed).empty())
      lines.push_back(Row({.children = {Icon(kTimer, {.size = 14, .color = kGrey}), SizedBox({.width = 4}),
                                        Expanded({.child = smallText("Time Allowed: " + text(item.maxTimeAllowed))})}}));
    Views left, right;
    if (!text(item.duration).empty()) {
      left.push_back(Image::asset("assets/images/duration.png", {.width = 14, .height = 14}));
      left.push_back(SizedBox({.width = 4}));
      left.push_back(smallText(text(item.duration)));
      // Before the premiere the date is left out here, because the notice below already gives it.
      if (available) left.push_back(dateLine());
    }
    auto course = view().course;
    // The handlers run long after build returns, so they capture copies of the item and course and
    // not references into the view.
    auto shown = item;
    if (!text(item.studyMaterialLink).empty())
      right.push_back(IconButton({.onPressed = gated(context, locked, [&context, shown] {
                                    // The link is decrypted on the press and not during build, so
                                    // drawing the list does no such work.
                                    moveTo(context, std::make_shared<MyWebView>(Security::decrypt(text(shown.studyMaterialLink)),
                                                                                MyWebViewOptions{.showAppBar = true}));
                                  }),
                                  .tooltip = "Study material",
                                  .child = Image::asset("assets/images/content_study_material.png", {.width = 22, .height = 22})}));
    // One link out of the two is enough for the button. Both travel with the item, and the
    // function passed along decrypts only the one that is chosen.
    if (!text(item.pdfLink).empty() || !text(item.pdfLink2).empty())
      right.push_back(IconButton({.onPressed = gated(context, locked, [&context, shown, course] {
        openPdfChoice(context, shown, course, [](const models::JsonValue& chosen) { return Security::decrypt(text(chosen)); });
      }),
                                  .tooltip = "PDF",
                                  .child = Image::asset("assets/images/content_pdf.png", {.width = 22, .height = 22})}));
    if (isWatched(item, view().watchHistory))
      right.push_back(Icon(kCheckCircle, {.key = ValueKey<std::string>("watched-" + text(item.id)), .size = 20, .color = kRed}));
    // The expanded left part takes up the free width and so pushes the icons to the right edge.
    lines.push_back(Row({.children = {Expanded({.child = Row({.children = std::move(left)})}), Row({.mainAxisSize = MainAxisSize::min,
                                                                                                   .children = std::move(right)})}}));
    // A video that has not premiered ends with its notice, so the watch, test and quiz buttons are
    // never built for it.
    if (!available) {
      lines.push_back(Container({.padding = EdgeInsets::symmetric(6, 3),
                                 .decoration = BoxDecoration{.border = Border::all({.color = kRed})},
                                 .child = smallText("Premieres " + text(item.dateAndTime), TextStyle{.color = kRed, .fontSize = 12})}));
      return Column({.crossAxisAlignment = CrossAxisAlignment::start, .mainAxisSize = MainAxisSize::min, .children = std::move(lines)});
    }
    Views buttons{PrimaryButton({.onPressed = gated(context, locked, [&context, shown, course] {
                                   FolderCourseHelper::handleContentNavigation(shown, context, course, false, {.initialNavigation = true}).detach();
                                 }),
                                 .text = "Watch   ",
                                 .trailing = Icon(Icons::playArrow, {.size = 14, .color = Colors::white}),
                                 .fontSize = 12})};
    // Test and quiz are checked separately, so a video can have both buttons, one of them or
    // neither.
    if (isAttached(item.testTitleId))
      buttons.push_back(PrimaryButton({.onPressed = gated(context, locked, [&context, shown] {
                                         TestHelper::openTest(context, true, text(shown.testTitleId), "").detach();
                                       }),
                                       .text = "Attempt test",
                                       .fontSize = 12}));
    if (isAttached(item.quizTitleId))
      buttons.push_back(PrimaryButton({.onPressed = gated(context, locked, [&context, shown] {
                                         QuizHelper::openQuiz(context, text(shown.quizTitleId), text(shown.title));
                                       }),
                                       .text = "Attempt quiz",
                                       .fontSize = 12}));
    // A Wrap and not a Row, so that three buttons can run on to a second line on a narrow screen.
    lines.push_back(Wrap({.spacing = 6, .runSpacing = 4, .children = std::move(buttons)}));
    return Column({.crossAxisAlignment = CrossAxisAlignment::start, .mainAxisSize = MainAxisSize::min, .children = std::move(lines)});
  }

  bool showCounts_ = false;
};

}  // namespace

// An item without a date is open at once. Otherwise the moment in strtotime decides, while the
// date text itself is only for display. The comparison is strict and in whole seconds: with a
// moment of 1000 the item is closed at 1000 and open at 1001.
bool isContentAvailable(const models::CourseRecordData& item) {
  const std::string date = text(item.dateAndTime);
  if (isBlank(date)) return true;
  const auto moment = models::asInt(item.strtotime.json());
  if (!moment) return false;  // a schedule without a readable moment waits
  // The time comes from the event loop's wall clock, so the rule follows that clock and not a
  // direct call to the system's.
  const auto now = std::chrono::duration_cast<std::chrono::seconds>(EventLoop::current().wallNow().time_since_epoch()).count();
  return *moment < now;
}

// A bought course locks nothing. In one not bought, an item is locked when its free flag is "0" or
// missing, and open with another value such as "1".
bool isContentLocked(const models::CourseRecordData& item, const models::AllCourseData& course) {
  const bool bought = textForm(course.isPaid) == "1";
  const std::string free = text(item.freeFlag);
  if (free.empty()) return !bought;
  return !bought && free == "0";
}

// Only videos can count as watched. The history holds ids as text, so item id 7 matches the entry
// "7"; an empty history answers before any text is built.
bool isWatched(const models::CourseRecordData& item, const std::vector<std::string>& watchHistory) {
  return !watchHistory.empty() && kindOf(item) == "video" &&
         std::find(watchHistory.begin(), watchHistory.end(), text(item.id)) != watchHistory.end();
}

// Gives the texts in the order videos, tests, files and skips those that are missing or "0".
// Videos "1", tests "3" and files "0" give "1 Video," and "  3 Tests". The leading spaces keep the
// texts apart, as the row adds no gap.
std::vector<std::string> folderCountTexts(const models::CourseRecordData& item) {
  std::vector<std::string> texts;
  const std::string videos = text(item.videosCount), tests = text(item.testsCount), files = text(item.filesCount);
  if (!videos.empty() && videos != "0") texts.push_back(videos + (videos == "1" ? " Video," : " Videos"));
  if (!tests.empty() && tests != "0") texts.push_back("  " + tests + (tests == "1" ? " Test" : " Tests"));
  if (!files.empty() && files != "0") texts.push_back("  " + files + (files == "1" ? " File" : " Files"));
  return texts;
}

std::unique_ptr<StateBase> FolderCourseContentTile::createState() const { return std::make_unique<TileState>(); }

ViewRef StyleHelper::getFolderCourseContentCard(const models::CourseRecordData& item, const models::AllCourseData& course,
                                                const std::vector<std::string>& watchHistory) {
  // The options receive their own copies of item, course and history, so the tile does not depend
  // on the caller's list staying alive.
  return std::make_shared<FolderCourseContentTile>(FolderContentTileOptions{.item = item, .course = course, .watchHistory = watchHistory});
}

ViewRef StyleHelper::getSubFolderContentCard(const models::CourseRecordData& item, const models::AllCourseData& course,
                                             const std::string& /*contentType*/, const std::vector<std::string>& watchHistory) {
  return std::make_shared<SubFolderContentTile>(
      FolderContentTileOptions{.item = item, .course = course, .watchHistory = watchHistory, .fromSubFolder = true});
}

}  // namespace app
