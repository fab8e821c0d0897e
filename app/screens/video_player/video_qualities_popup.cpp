/*
 * Builds the quality sheet and turns a tap on a row into a player screen or a returned path. The
 * fields that are set decide the mode, and the rows of that mode capture a shared copy of the
 * fields or the path they need. Rows that open a player take the navigator's context, pop the
 * sheet and then navigate from that context, since the sheet's own context goes away with it.
 * Recorded players also receive a map of the qualities, so that the user can switch later without
 * this sheet.
 */
#include "app/screens/video_player/video_qualities_popup.h"

#include <algorithm>
#include <cctype>
#include <limits>

#include "app/api/security.h"
#include "app/helpers/blank_text.h"
#include "app/helpers/page_route.h"
#include "app/models/config/configuration_model.h"
#include "app/storage/local_repo.h"
#include "engine/nav/navigator.h"
#include "engine/widgets/widgets.h"

using namespace engine;

namespace app {

namespace {

// The heading's grey: a mid grey that reads on the white sheet (the lighter one of the palette
// does not), lighter than the dark grey of the rows under it.
constexpr Color kHeadingGrey = 0xFF757575;

// The cast to unsigned char is required: tolower is undefined for negative values, which bytes of
// non-ASCII text become where char is signed.
std::string lowered(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}


// Live players replace the current screen when opened from the notification history.
void openScreen(BuildContext& context, ViewRef page, bool replace) { moveTo(context, std::move(page), {.pushReplacement = replace}); }

// Closes the sheet and opens the live player that fits the link. The model, the replace flag and
// the navigator's context are taken before the pop, and the asynchronous branch gets its own
// copies of the first two because fields is just a reference from the caller.
void openLiveStream(BuildContext& context, const VideoQualitiesPopupFields& fields, const std::string& path) {
  const std::string link = Security::decryptOrSame(path);
  const auto model = fields.livePlayerModel->copyWith(link);
  const bool replace = fields.fromNotificationHistory;
  NavigatorState& navigator = Navigator::of(context);
  BuildContext& below = navigator.context();
  navigator.pop();
  // For a link containing "timeshift" in upper or lower case, the configuration is asked first:
  // LIVE_REWIND_IOS equal to "1" selects NewLivePlayer. Otherwise the choice is the same as for
  // other links, with the model's liveRewindEnable picking between the rewind and the ordinary
  // live screen.
  if (lowered(trimmed(link)).find("timeshift") != std::string::npos) {
    // The time-shift player is this platform's only when the course section switches it on.
    storage::LocalRepo repo;
    repo.getConfiguration().then([&below, model, replace](std::shared_ptr<const ConfigurationModel> configuration) {
      if (configuration && configuration->courseRemoteConfig.LIVE_REWIND_IOS == "1")
        openScreen(below, NewLivePlayer({model}), replace);
      else if (model.liveRewindEnable == "1")
        moveTo(below, LiveRewindVideoPlayerScreen({model}));
      else
        openScreen(below, LiveVideoPlayerScreen({model}), replace);
    });
    // The callback above does the navigation; going on would open a second player.
    return;
  }
  if (model.liveRewindEnable == "1")
    moveTo(below, LiveRewindVideoPlayerScreen({model}));
  else
    openScreen(below, LiveVideoPlayerScreen({model}), replace);
}

}  // namespace

ViewRef QualityButton::build(BuildContext&) const {
  return GestureDetector({.onTap = onTap,
                          .child = Padding({.padding = EdgeInsets::symmetric(0, 15),
                                            .child = Text(label, {.style = TextStyle{.color = Color(0xFF424242), .fontSize = 17,
                                                                                     .fontWeight = FontWeight::w500}})})});
}

ViewRef VideoQualitiesPopup::build(BuildContext& context) const {
  Views rows;
  // The rows outlive this description while the sheet is shown.
  auto self = std::make_shared<const VideoQualitiesPopupFields>(static_cast<const VideoQualitiesPopupFields&>(*this));
  if (livePlayerModel) {
    for (const auto& link : liveLinks.value_or(std::vector<models::CourseRecordedLiveStreamLink>{})) {
      // Matched without regard to case, so "Fast Server 2" is left out. An empty box takes its
      // place in the list and shows nothing.
      if (lowered(link.quality).find("fast server") != std::string::npos) {
        rows.push_back(SizedBox::shrink());
        continue;
      }
      rows.push_back(QualityButton([self, &context, path = link.path] { openLiveStream(context, *self, path); }, link.quality));
    }
  } else if (qualityLinks) {
    // Walks the list backwards: qualities given as 240p, 360p, 720p appear as 720p, 360p, 240p.
    for (auto it = qualityLinks->rbegin(); it != qualityLinks->rend(); ++it)
      rows.push_back(QualityButton(
          [self, &context, link = it->link] {
            NavigatorState& navigator = Navigator::of(context);
            BuildContext& below = navigator.context();
            navigator.pop();
            // The tapped link becomes the model's link, while the map carries the whole list for
            // switching inside the player. This mode needs playerModel to be set along with
            // qualityLinks, because it is dereferenced here.
            QualityMap map;
            for (const auto& quality : *self->qualityLinks) putQuality(map, quality.quality, quality.link);
            moveTo(below, RecordedVideoPlayer({.model = self->playerModel->copyWith(link),
                                               .isFolderWise = self->isFolderWise,
                                               .playInPortrait = self->playInPortrait,
                                               .item = self->contentItem.value_or(models::CourseRecordData{}),
                                               .qualities = std::move(map),
                                               .course = self->course.value_or(models::AllCourseData{})}));
          },
          it->quality));
  } else if (alternativeLinks) {
    // Here the path is the result of the sheet, and whoever opened it decides what to do with it;
    // no player is started.
    for (const auto& link : *alternativeLinks)
      rows.push_back(QualityButton([&context, path = link.path] { Navigator::of(context).pop(path); }, link.quality));
  } else {
    // Also the fallback when no list is set, which leaves the sheet with its heading and no rows.
    // value_or returns a temporary vector, so the row captures the path by copy.
    for (const auto& link : downloadLinks.value_or(std::vector<models::CourseRecordedDownloadLink>{}))
      rows.push_back(QualityButton(
          [self, &context, path = link.path] {
            auto model = self->playerModel.value_or(models::VideoPlayerModel{}).copyWith(path);
            NavigatorState& navigator = Navigator::of(context);
            BuildContext& below = navigator.context();
            navigator.pop();
            auto item = self->contentItem.value_or(models::CourseRecordData{});
            auto course = self->course.value_or(models::AllCourseData{});
            // KSPLayer is opened without a quality map, so this branch returns before one is
            // built.
            if (self->openInNativePlayer) {
              moveTo(below, KSPLayer({.model = std::move(model), .isFolderWise = self->isFolderWise, .item = std::move(item),
                                      .course = std::move(course)}));
              return;
            }
            // downloadLinks can be dereferenced here because this row was made from one of its
            // entries.
            QualityMap map;
            for (const auto& entry : *self->downloadLinks) putQuality(map, entry.quality, entry.path);
            moveTo(below, RecordedVideoPlayer({.model = std::move(model),
                                               .isFolderWise = self->isFolderWise,
                                               .playInPortrait = self->playInPortrait,
                                               .item = std::move(item),
                                               .qualities = std::move(map),
                                               .course = std::move(course)}));
          },
          link.quality));
  }
  // Infinite width makes a row take whatever width the sheet allows, including the empty boxes,
  // which add no height.
  for (auto& row : rows) row = SizedBox({.width = std::numeric_limits<double>::infinity(), .child = row});
  return Padding({.padding = EdgeInsets::all(30),
                  .child = Column({.crossAxisAlignment = CrossAxisAlignment::stretch,
                                   .mainAxisSize = MainAxisSize::min,
                                   .children = {Text("Select Quality", {.style = TextStyle{.color = kHeadingGrey, .fontSize = 17,
                                                                                           .fontWeight = FontWeight::w500}}),
                                                SizedBox({.height = 10}),
                                                Container({.color = Colors::white,
                                                           .child = Column({.crossAxisAlignment = CrossAxisAlignment::stretch,
                                                                            .mainAxisSize = MainAxisSize::min,
                                                                            .children = std::move(rows)})})}})});
}

}  // namespace app
