/*
 * Opens a recorded item in the player its fields call for. `onVideoClick` drives everything:
 * `_getVideoDetails` gets consent, loads the fresh item and reports the watch, then the stored
 * configuration may trigger the portrait question. The branches that follow are tried in a fixed
 * order and the first match wins: hosted player, DRM links, media id, download links, single
 * addresses and last the embed page. Work that waits is followed by a `mounted` check before the
 * screen is touched, and errors end as a message in `onVideoClick`.
 */
#include "app/helpers/recorded_helper.h"

#include <stdexcept>

#include "app/api/security.h"
#include "app/config/flavor_config.h"
#include "app/helpers/blank_text.h"
#include "app/helpers/bottom_sheet_helper.h"
#include "app/helpers/error_text.h"
#include "app/helpers/logging.h"
#include "app/helpers/page_route.h"
#include "app/helpers/style_helper.h"
#include "app/helpers/ui_helper_dialogs.h"
#include "app/models/catalogue/carried_value.h"
#include "app/models/config/configuration_model.h"
#include "app/models/json.h"
#include "app/screens/video_player/ostravelle_video_disclaimer_screen.h"
#include "app/screens/video_player/play_in_portrait_dialog.h"
#include "app/screens/video_player/video_qualities_popup.h"
#include "app/storage/local_repo.h"
#include "engine/nav/modal_routes.h"
#include "engine/nav/navigator.h"

namespace app {

using engine::BuildContext;
using engine::Future;
using models::CourseRecordData;
using models::Json;
using models::textForm;

namespace {

// Empty unless a test has set it; the requests then fall back to a fresh `NetworkHelper`.
std::optional<NetworkHelper>& testNetwork() {
  static std::optional<NetworkHelper> network;
  return network;
}

using app::isBlank;
// The using line above keeps the text overload visible: this one would otherwise hide it, and the
// inner call could not reach it.
bool isBlank(const models::JsonValue& value) { return isBlank(models::textOrBlank(value)); }

bool isVimeoAddress(const std::string& link) { return Security::decryptOrSame(link).find("vimeo.com") != std::string::npos; }

// The version as a decimal number; missing or unreadable counts as below 5.
double versionOf(const models::JsonValue& value) {
  try {
    std::size_t used = 0;
    const std::string version = models::textOrBlank(value);
    const double number = std::stod(version, &used);
    // `std::stod` stops at the first character it cannot read, so the whole text must have been
    // used: "5.1" is 5.1, but "5.1.2" uses three of five characters and gives 0. An empty text
    // throws and also gives 0.
    return used == version.size() ? number : 0;
  } catch (const std::exception&) {
    return 0;
  }
}

// A type of its own, so that `onVideoClick` can tell a refusal from a failed request.
class DisclaimerRefused : public std::runtime_error {
 public:
  DisclaimerRefused() : std::runtime_error("User did not agree to the disclaimer") {}
};

// The model of the standard players: identity from the fresh item, the rest by the way opened.
models::VideoPlayerModel playerModel(const CourseRecordData& item, std::string url) {
  return {.id = models::textOrBlank(item.id),
          .courseId = models::textOrBlank(item.courseId),
          .ytFlag = models::textOrBlank(item.ytFlag),
          .chatId = models::textOrBlank(item.recordingSchedule),
          .videoId = models::textOrBlank(item.videoId),
          .url = std::move(url),
          .title = models::textOrBlank(item.title),
          .image = models::textOrBlank(item.thumbnail),
          .recordingType = models::textOrBlank(item.recordingType),
          .isDrm = models::textOrBlank(item.recordingType) == "3"};
}

// Pops whatever is on top, so it has to run before another page or sheet is pushed over the
// loader.
void closeLoader(BuildContext& context) {
  if (!context.mounted()) return;
  auto& navigator = engine::Navigator::of(context, true);
  if (navigator.canPop()) navigator.pop();
}

void openChooser(BuildContext& context, VideoQualitiesPopupFields fields) {
  BottomSheetHelper sheets;
  sheets.showCustomBottomSheet(context, true, [fields = std::move(fields)](BuildContext&) -> engine::ViewRef {
    return std::make_shared<VideoQualitiesPopup>(fields);
  }).ignore();
}

}  // namespace

void RecordedHelper::setNetworkForTesting(std::optional<NetworkHelper> network) { testNetwork() = std::move(network); }

bool RecordedHelper::validateDownloadLinks(const CourseRecordData& item) {
  auto unusable = [](const models::JsonValue& link) {
    const std::string value = models::textOrBlank(link);
    return isBlank(value) || value == "0" || value == "'";
  };
  // One bad link is enough: a good first link with "0" as the second gives true.
  return unusable(item.downloadLink) || unusable(item.downloadLink2);
}

Future<bool> RecordedHelper::_showVideoDisclaimer(BuildContext& context) {
  // An edition without a disclaimer screen counts as agreed.
  if (!StyleHelper::hasVideoDisclaimerScreen()) co_return true;
  engine::ShowDialogOptions options{.builder = [](BuildContext&) -> engine::ViewRef {
                                      return std::make_shared<OstravelleVideoDisclaimerScreen>();
                                    },
                                    .barrierDismissible = false};
  auto answer = co_await engine::showDialog<bool>(context, std::move(options));
  // A dialog that ends without an answer counts as a refusal.
  co_return answer.value_or(false);
}

Future<std::optional<bool>> RecordedHelper::_showPlayInPortraitDialog(BuildContext& context) {
  engine::ShowDialogOptions options{.builder = [](BuildContext&) -> engine::ViewRef {
    return std::make_shared<PlayInPortraitDialog>();
  }};
  auto answer = co_await engine::showDialog<bool>(context, std::move(options));
  // The empty answer is passed on instead of becoming false, because false already means
  // landscape.
  co_return answer;
}

Future<CourseRecordData> RecordedHelper::_getVideoDetails(BuildContext& context, CourseRecordData item,
                                                         models::AllCourseData course, bool isFolderWise) {
  const bool agreed = co_await _showVideoDisclaimer(context);
  // Thrown before the loader is shown and outside the `try`, so there is no loader to close and no
  // message is shown here.
  if (!agreed) throw DisclaimerRefused();
  UIHelper::showLoaderDialog(context);
  try {
    NetworkHelper network = testNetwork().value_or(NetworkHelper{});
    Json query{{"course_id", models::textOrBlank(item.courseId)},
               {"video_id", models::textOrBlank(item.id)},
               {"ytflag", models::textOrBlank(item.ytFlag)},
               {"folder_wise_course", isFolderWise ? "1" : "0"}};
    // A blank id and "-1" both mean there is no linked course; otherwise the id and the API
    // address are sent together.
    const std::string linked = models::textOrBlank(course.linkedCourseId);
    if (!isBlank(linked) && linked != "-1") {
      query["linked_course_id"] = linked;
      query["lc_app_api_url"] = FlavorConfig::instance().baseUrlAlias;
    }
    platform::HttpHeaders none;
    auto fresh = co_await network.getVideoDetailsById(std::move(query), context, std::move(none));
    storage::LocalRepo repo;
    const std::string userId = co_await repo.getUserId();
    Json report{{"user_id", userId},
                {"course_id", models::textOrBlank(item.courseId)},
                {"live_course_id", models::textOrBlank(item.id)},
                {"ytFlag", models::textOrBlank(item.ytFlag)},
                {"folder_wise_course", isFolderWise ? "1" : "0"}};
    // Awaited inside the `try`: the fresh item is returned only once the report has gone through,
    // and a failed report ends the opening like a failed details request.
    co_await network.updateVideoWatchAttempts(std::move(report));
    closeLoader(context);
    co_return fresh;
  } catch (...) {
    const std::string error = errorText(std::current_exception());
    dLog("getVideoDetails error: " + error);
    if (context.mounted()) UIHelper::showMessage(context, error);
    closeLoader(context);
    // Rethrown so that `onVideoClick` does not go on without an item.
    throw;
  }
}

Future<void> RecordedHelper::onVideoClick(BuildContext& context, CourseRecordData listed, models::AllCourseData course,
                                          bool isFolderWise) {
  try {
    const CourseRecordData item = co_await _getVideoDetails(context, listed, course, isFolderWise);
    if (!context.mounted()) co_return;
    const std::string liveStatus = models::textOrBlank(item.liveStatus);
    // These two states stop the opening before the portrait question is asked.
    if (liveStatus == "0" || liveStatus == "2") {
      UIHelper::showMessage(context, "TRANSCODING IN PROGRESS");
      co_return;
    }
    // False, meaning landscape, stands unless the configuration asks for the question; only the
    // dialog can make it empty.
    std::optional<bool> playInPortrait = false;
    bool openAtOnce = false;
    storage::LocalRepo repo;
    auto configuration = co_await repo.getConfiguration();
    if (configuration) {
      openAtOnce = configuration->courseRemoteConfig.SHOW_QUALITY_DROPDOWN_IN_PLAYER == "0";
      const auto portrait = configuration->basicRemoteConfig.SET_PORTRAIT_ON_LANDSCAPE;
      if (portrait && !isBlank(*portrait) && *portrait == "1") playInPortrait = co_await _showPlayInPortraitDialog(context);
    }
    // An empty value means the dialog was closed, so nothing opens. From here on `playInPortrait`
    // holds a value, which the code below dereferences.
    if (!playInPortrait || !context.mounted()) co_return;

    // Either a version of 5 or more, or a token and a URL together: version "4.2" with a token but
    // no URL is not hosted.
    const bool hosted = versionOf(item.quorvelVersion) >= 5 || (!isBlank(item.videoPlayerToken) && !isBlank(item.videoPlayerUrl));
    // The model's URL stays empty because the links travel in `downloadLinks`. The lambda captures
    // by reference, but the fields it returns are handed to the sheet, which outlives this call.
    auto chooser = [&](bool native) {
      return VideoQualitiesPopupFields{.downloadLinks = item.downloadLinks,
                                       .playerModel = playerModel(item, ""),
                                       .isFolderWise = isFolderWise,
                                       .playInPortrait = *playInPortrait,
                                       .openInNativePlayer = native,
                                       .contentItem = item,
                                       .course = course};
    };
    if (hosted) {
      if (!item.downloadLinks.empty()) {
        auto fields = chooser(true);
        fields.playerModel->alternativeLinks = item.encryptedLinks;
        // Overrides what `playerModel` derived: an item with recording type "3" would otherwise be
        // marked as DRM here too.
        fields.playerModel->isDrm = false;
        openChooser(context, std::move(fields));
      } else {
        moveTo(context, QuorvelRecordedPlayer({.item = item, .isFolderWise = isFolderWise, .course = course}));
      }
      co_return;
    }
    // A type "3" item without download links does not stop here but goes on to the branches below.
    if (!isBlank(item.recordingType) && models::textOrBlank(item.recordingType) == "3" && !item.downloadLinks.empty()) {
      std::optional<std::vector<models::RecordedVideoQualityModel>> dash;
      try {
        NetworkHelper network = testNetwork().value_or(NetworkHelper{});
        dash = co_await network.getMpdLinks(isFolderWise, models::textOrBlank(item.id));
      } catch (...) {
        dLog("getMpdLinks error: " + errorText(std::current_exception()));
      }
      if (!context.mounted()) co_return;
      // No value means the request failed. An empty list is a success: the chooser still opens,
      // only without an `mpdLink`.
      if (!dash) {
        UIHelper::showMessage(context, "Unable to fetch DRM links. Please try again.");
        co_return;
      }
      auto fields = chooser(false);
      fields.playerModel->alternativeLinks = item.encryptedLinks;
      if (!dash->empty()) fields.playerModel->mpdLink = dash->front().link;
      openChooser(context, std::move(fields));
      co_return;
    }
    const bool noEmbed = isBlank(item.embedUrl);
    // An embed address takes precedence over a media id, as over the download links and single
    // addresses further down.
    if (noEmbed && !isBlank(item.mediaId)) {
      UIHelper::showLoaderDialog(context);
      std::optional<std::vector<models::RecordedVideoQualityModel>> qualities;
      try {
        NetworkHelper network = testNetwork().value_or(NetworkHelper{});
        qualities = co_await network.getMediaIDVideoQualityLinks(Security::decryptOrSame(models::textOrBlank(item.mediaId)));
      } catch (...) {
        dLog("getMediaIDVideoQualityLinks error: " + errorText(std::current_exception()));
      }
      // Reached after success and after a caught failure alike, so the loader does not stay open
      // in either case.
      closeLoader(context);
      if (!context.mounted()) co_return;
      if (!qualities) {
        UIHelper::showMessage(context, "Unable to fetch video qualities. Please try again.");
        co_return;
      }
      openChooser(context, VideoQualitiesPopupFields{.qualityLinks = std::move(qualities),
                                                     .playerModel = playerModel(item, ""),
                                                     .isFolderWise = isFolderWise,
                                                     .playInPortrait = *playInPortrait,
                                                     .contentItem = item,
                                                     .course = course});
      co_return;
    }
    if (noEmbed && !item.downloadLinks.empty()) {
      if (openAtOnce) {
        QualityMap map;
        // The player gets every quality in the map and starts with the last link: for 240p, 480p
        // and 720p in that order, it starts at 720p. `back()` relies on the check above that the
        // list is not empty.
        for (const auto& link : item.downloadLinks) putQuality(map, link.quality, link.path);
        auto model = playerModel(item, item.downloadLinks.back().path);
        model.alternativeLinks = item.encryptedLinks;
        moveTo(context, RecordedVideoPlayer({.model = std::move(model), .isFolderWise = isFolderWise,
                                             .playInPortrait = *playInPortrait, .item = item, .qualities = std::move(map),
                                             .course = course}));
      } else {
        auto fields = chooser(false);
        fields.playerModel->alternativeLinks = item.encryptedLinks;
        openChooser(context, std::move(fields));
      }
      co_return;
    }
    if (noEmbed) {
      const std::string fileLink = models::textOrBlank(item.fileLink);
      const std::string ytFlag = models::textOrBlank(item.ytFlag);
      // All four conditions must hold. With both direct links usable, a Vimeo item falls through
      // to the recorded player and its `downloadLink`.
      if (ytFlag == "2" && !isBlank(fileLink) && isVimeoAddress(fileLink) && validateDownloadLinks(item)) {
        moveTo(context, WebViewPlayer({.model = playerModel(item, fileLink), .isFolderWise = isFolderWise, .item = item,
                                       .course = course}));
      } else if (ytFlag == "1") {
        moveTo(context, PlayerOneYoutube({.url = fileLink, .title = models::textOrBlank(item.title)}));
      } else if (isBlank(item.downloadLink)) {
        UIHelper::showMessage(context, "Url is empty");
      } else {
        moveTo(context, RecordedVideoPlayer({.model = playerModel(item, models::textOrBlank(item.downloadLink)), .isFolderWise = isFolderWise,
                                             .playInPortrait = *playInPortrait, .item = item, .course = course}));
      }
      co_return;
    }
    // Only an item with an embed address gets this far, and its download links are not offered.
    moveTo(context, WebViewPlayer({.model = playerModel(item, models::textOrBlank(item.embedUrl)), .isFolderWise = isFolderWise, .item = item,
                                   .course = course}));
  } catch (const DisclaimerRefused& refused) {
    if (context.mounted()) UIHelper::showMessage(context, std::string("Exception: ") + refused.what());
  } catch (...) {
    // Takes whatever the steps above let through, so a failure does not leave this coroutine as an
    // exception.
    const std::string error = errorText(std::current_exception());
    dLog("onVideoClick error: " + error);
    if (context.mounted()) UIHelper::showMessage(context, error);
  }
}

}  // namespace app
