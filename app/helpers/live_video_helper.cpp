/*
 * Opens a live class in the player or page its details call for. videoClick checks the purchase
 * flags, fetches the details and reports the watch under a loader, then filters by live status;
 * handleExceptions ends the failing paths. What passes goes to openDestination, a chain of tests
 * in which the first match wins, so their order is part of the behaviour. The model builders fill
 * the fields the players share, and Opener carries the context and the replace choice to each
 * place that opens a page, including sheet rows tapped later.
 */
#include "app/helpers/live_video_helper.h"

#include <algorithm>
#include <cctype>

#include "app/api/network_exceptions.h"
#include "app/api/security.h"
#include "app/config/flavor_config.h"
#include "app/helpers/blank_text.h"
#include "app/helpers/bottom_sheet_helper.h"
#include "app/helpers/logging.h"
#include "app/helpers/page_route.h"
#include "app/helpers/ui_helper_dialogs.h"
#include "app/models/catalogue/carried_value.h"
#include "app/models/config/configuration_model.h"
#include "app/models/json.h"
#include "app/screens/home/home.h"
#include "app/screens/video_player/player_targets.h"
#include "app/screens/video_player/video_qualities_popup.h"
#include "app/screens/webinar/webinar.h"
#include "app/screens/zoom/zoom_helper.h"
#include "app/screens/zoom/zoom_web_view_screen.h"
#include "app/storage/local_repo.h"
#include "app/ui/web/my_web_view.h"
#include "engine/nav/navigator.h"
#include "engine/widgets/widgets.h"

namespace app {

using engine::BuildContext;
using engine::Future;
using models::CourseRecordData;
using models::Json;
using models::JsonValue;
using models::textForm;

namespace {

// Empty unless a test sets it; videoClick then builds a fresh NetworkHelper for the click.
std::optional<NetworkHelper>& testNetwork() {
  static std::optional<NetworkHelper> network;
  return network;
}

using app::isBlank;
bool isBlank(const JsonValue& value) { return isBlank(models::textOrBlank(value)); }
// Strict about the JSON type: the number 0 does not match "0". isNumber is strict the other way
// round, so the choice between the two decides which form of a field is accepted.
bool isText(const JsonValue& value, const char* expected) {
  return value.json().is_string() && value.json().get_ref<const std::string&>() == expected;
}
bool isNumber(const JsonValue& value, double expected) {
  return value.json().is_number() && value.json().get<double>() == expected;
}

std::string lowered(std::string value) {
  // std::tolower is undefined for negative values other than EOF, and bytes above 127 may be
  // negative as plain char, hence the cast.
  for (char& c : value) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return value;
}

std::string deciphered(const JsonValue& value) { return Security::decryptOrSame(models::textOrBlank(value)); }

constexpr const char* kZoomDomain = "zoom.us";
constexpr const char* kMeetDomain = "meet.google.com";
constexpr const char* kVimeoDomain = "vimeo.com";

class LiveOpenFailed : public CustomException {
 public:
  LiveOpenFailed() : CustomException("Encountered unexpected error") {}
};

void closeLoader(BuildContext& context) {
  // The page can go away while the requests run, so the context is checked before the navigator is
  // looked up.
  if (!context.mounted()) return;
  auto& navigator = engine::Navigator::of(context, true);
  if (navigator.canPop()) navigator.pop();
}

// Every open of one click goes through here, so that notification opens replace their page.
struct Opener {
  // A reference, so copies of an Opener held by sheet callbacks still depend on the caller's
  // context being alive when a row is tapped.
  BuildContext& context;
  bool replace;
  void open(engine::ViewRef page) const { moveTo(context, std::move(page), {.pushReplacement = replace}); }
};

// The fields every live player takes from the details; each destination then sets its own.
models::LiveVideoPlayerModel liveModel(const CourseRecordData& details, std::string link) {
  models::LiveVideoPlayerModel model;
  model.id = models::textOrBlank(details.id);
  model.url = std::move(link);
  model.title = models::textOrBlank(details.title);
  model.liveRewindEnable = models::textOrBlank(details.liveRewindEnable);
  model.recordingSchedule = models::textOrBlank(details.recordingSchedule);
  model.chatStatus = models::textOrBlank(details.chatStatus);
  return model;
}

// The players opened from a list of the course also carry where the class sits in it.
models::LiveVideoPlayerModel placedModel(const CourseRecordData& details, std::string link) {
  models::LiveVideoPlayerModel model = liveModel(details, std::move(link));
  model.courseId = models::textOrBlank(details.courseId);
  model.videoId = models::textOrBlank(details.videoId);
  model.image = models::textOrBlank(details.thumbnail);
  return model;
}

models::LiveVideoPlayerModel youtubeModel(const CourseRecordData& details, const std::string& link) {
  models::LiveVideoPlayerModel model = placedModel(details, link);
  model.ytFlag = models::textOrBlank(details.ytFlag);
  // The link serves as both url and chat id here, and the rewind and schedule values set by
  // liveModel are blanked again.
  model.chatId = link;
  model.liveRewindEnable = "";
  model.recordingSchedule = "";
  return model;
}

engine::ViewRef selectPlayerSheet(Opener opener, const CourseRecordData& details, const std::string& link) {
  // The captures are copies because a row is tapped long after this function has returned.
  // recorded picks the recorded player instead of the live one.
  auto row = [opener, details, link](std::string label, bool recorded) {
    return std::make_shared<QualityButton>(
        [opener, details, link, recorded] {
          engine::NavigatorState& navigator = engine::Navigator::of(opener.context);
          // The sheet goes first; otherwise the player would be opened from on top of it, and a
          // replacing open would act on the sheet instead of the page below.
          navigator.pop();
          if (!recorded) {
            opener.open(LiveYoutubePlayer({youtubeModel(details, link)}));
            return;
          }
          // The recorded player takes its url from the download link, not from the live link, and
          // its chat id from the recording schedule.
          models::VideoPlayerModel model{.id = models::textOrBlank(details.id),
                                         .courseId = models::textOrBlank(details.courseId),
                                         .ytFlag = models::textOrBlank(details.ytFlag),
                                         .chatId = models::textOrBlank(details.recordingSchedule),
                                         .videoId = models::textOrBlank(details.videoId),
                                         .url = deciphered(details.downloadLink),
                                         .title = models::textOrBlank(details.title),
                                         .image = models::textOrBlank(details.thumbnail)};
          opener.open(RecordedVideoPlayer({.model = std::move(model), .item = details}));
        },
        std::move(label));
  };
  using namespace engine;
  Views rows{SizedBox({.height = 20}),
             Text("Select Player", {.style = TextStyle{.fontSize = 22, .fontWeight = FontWeight::bold},
                                    .textAlign = TextAlign::center}),
             row("Player 1", false), row("Player 2", false)};
  // validateDownloadLinks answers true when a link is unusable, so the negation adds this row only
  // when both links are usable.
  if (!LiveVideoHelper::validateDownloadLinks(details)) rows.push_back(row("Player 3", true));
  return Padding({.padding = EdgeInsets::symmetric(20, 0),
                  .child = Column({.crossAxisAlignment = CrossAxisAlignment::stretch,
                                   .mainAxisSize = MainAxisSize::min,
                                   .children = std::move(rows)})});
}

void showSheet(BuildContext& context, std::function<engine::ViewRef()> content) {
  // The sheet's future is dropped, so the caller finishes without waiting for a choice, and the
  // content function is moved into the builder to outlive this call.
  BottomSheetHelper().showCustomBottomSheet(context, true, [content = std::move(content)](BuildContext&) {
    return content();
  }).ignore();
}

// The destination of details that passed the status checks.
Future<void> openDestination(Opener opener, CourseRecordData details, LiveClassItem item, bool isFolderWise) {
  BuildContext& context = opener.context;
  const std::string link = deciphered(details.fileLink);
  // Tested before the token and the link's domain, so a webinar wins over both. A blank link ends
  // here with a message and opens nothing.
  if (models::textOrBlank(details.liveType) == "6") {
    if (isBlank(link)) {
      UIHelper::showMessage(context, "The live session has ended or is not active.");
      co_return;
    }
    moveTo(context, std::make_shared<Webinar>(link));
    co_return;
  }
  // A player token outranks whatever the link points to, including a meeting address.
  if (!isBlank(details.videoPlayerToken)) {
    models::LiveVideoPlayerModel model = placedModel(details, link);
    model.chatId = link;
    model.liveRewindEnable = "";
    model.videoPlayerUrl = models::textOrBlank(details.videoPlayerUrl);
    model.videoPlayerToken = models::textOrBlank(details.videoPlayerToken);
    model.cookieValue = models::textOrBlank(details.cookieValue);
    model.cookieKey = models::textOrBlank(details.cookieKey);
    opener.open(QuorvelLivePlayer({std::move(model)}));
    co_return;
  }
  // The lowered copy is for finding domains only; pages receive the original link, since paths and
  // queries may depend on case.
  const std::string lower = lowered(link);
  if (!isBlank(link) && lower.find(kZoomDomain) != std::string::npos) {
    const auto configuration = FlavorConfig::instance().remoteAppConfig;
    // The external opener needs a configuration that is present and has the switch at exactly "1";
    // in every other case the meeting opens in the web view, with the id and password deciphered
    // here.
    if (configuration && configuration->courseRemoteConfig.EXTERNAL_ZOOM_MEETING_ENABLED == "1") {
      // The meeting app's own opener deciphers these itself.
      co_await ZoomHelper::openZoomMeeting(models::textOrBlank(details.meetingId), models::textOrBlank(details.meetingPassword));
      co_return;
    }
    opener.open(std::make_shared<ZoomWebViewScreen>(deciphered(details.meetingId), deciphered(details.meetingPassword)));
    co_return;
  }
  // Captures by reference, which holds because it is called only within this coroutine and not
  // stored.
  auto webPage = [&] { opener.open(std::make_shared<MyWebView>(link, MyWebViewOptions{.showAppBar = true, .horizontalPadding = 0})); };
  if (!isBlank(link) && lower.find(kMeetDomain) != std::string::npos) {
    webPage();
    co_return;
  }
  // Reached only by links that are neither a Zoom nor a Meet address. It needs ytFlag as a number
  // and liveType as text, and shows a message without opening a page.
  if (isNumber(details.ytFlag, 0) && isText(details.liveType, "2")) {
    UIHelper::showMessage(context, "Live Interactive Player");
    co_return;
  }
  if (isNumber(details.ytFlag, 2) && link.find(kVimeoDomain) != std::string::npos) {
    webPage();
    co_return;
  }
  const std::string ytFlag = models::textOrBlank(details.ytFlag);
  if (ytFlag == "1") {
    // The lambda copies its values, as the sheet may ask for its content after this coroutine has
    // ended.
    showSheet(context, [opener, details, link] { return selectPlayerSheet(opener, details, link); });
    co_return;
  }
  // From here on only "0" continues, so a ytFlag of 2 whose link is not a Vimeo address opens
  // nothing and shows no message.
  if (ytFlag != "0") co_return;
  if (!details.livestreamLinks.empty()) {
    // The url is left blank because the addresses travel separately in liveLinks; the popup gets
    // the replace choice as fromNotificationHistory, which is also set for a push.
    models::LiveVideoPlayerModel model = placedModel(details, "");
    model.ytFlag = ytFlag;
    model.chatId = models::textOrBlank(details.recordingSchedule);
    VideoQualitiesPopupFields fields{.liveLinks = details.livestreamLinks,
                                     .livePlayerModel = std::move(model),
                                     .isFolderWise = isFolderWise,
                                     .fromNotificationHistory = opener.replace};
    showSheet(context, [fields] { return std::make_shared<VideoQualitiesPopup>(fields); });
    co_return;
  }
  if (lowered(trimmed(link)).find("timeshift") != std::string::npos) {
    storage::LocalRepo repo;
    const auto configuration = co_await repo.getConfiguration();
    // Reading the storage suspends, so the page may be gone by now.
    if (!context.mounted()) co_return;
    // Without a stored configuration the switch counts as off.
    if (configuration && configuration->courseRemoteConfig.LIVE_REWIND_IOS == "1") {
      models::LiveVideoPlayerModel model = liveModel(details, link);
      // Course and video ids come from the tapped list item here, whereas placedModel takes them
      // from the details. With the switch off, control falls through to the two players below.
      model.courseId = models::textOrBlank(item.courseId);
      model.videoId = models::textOrBlank(item.id);
      opener.open(NewLivePlayer({std::move(model)}));
      co_return;
    }
  }
  models::LiveVideoPlayerModel model = liveModel(details, link);
  if (models::textOrBlank(details.liveRewindEnable) == "1")
    opener.open(LiveRewindVideoPlayerScreen({std::move(model)}));
  else
    opener.open(LiveVideoPlayerScreen({std::move(model)}));
}

}  // namespace

// Passing an empty optional restores the default.
void LiveVideoHelper::setNetworkForTesting(std::optional<NetworkHelper> network) { testNetwork() = std::move(network); }

bool LiveVideoHelper::validateDownloadLinks(const CourseRecordData& details) {
  auto unusable = [](const JsonValue& link) {
    const std::string value = models::textOrBlank(link);
    return isBlank(value) || value == "0" || value == "'";
  };
  // One bad link is enough: a good first link with "0" as the second gives true.
  return unusable(details.downloadLink) || unusable(details.downloadLink2);
}

void LiveVideoHelper::handleExceptions(BuildContext& context, bool fromPushNotification) {
  // Outside push mode this throws, which fails the future of videoClick. In push mode it returns,
  // so each caller must leave by itself straight afterwards.
  if (!fromPushNotification) throw LiveOpenFailed();
  if (context.mounted()) moveTo(context, std::make_shared<Home>(), {.clearRoute = true});
}

Future<void> LiveVideoHelper::videoClick(BuildContext& context, LiveClassItem item, bool isFolderWise,
                                         VideoClickOptions options) {
  const bool fromPush = options.fromPushNotification;
  // Either flag at "1" lets the class through. The refusal comes before the loader is shown, so
  // there is nothing to close on this path.
  if (models::textOrBlank(item.isPurchased) != "1" && models::textOrBlank(item.freeFlag) != "1") {
    UIHelper::showMessage(context, FlavorConfig::instance().purchaseCourseMessage);
    handleExceptions(context, fromPush);
    co_return;
  }

  std::optional<CourseRecordData> fetched;
  UIHelper::showLoaderDialog(context);
  try {
    // Ids that are not JSON text raise an error inside the try block, so they end like a failed
    // request, with the loader closed and the retry message shown.
    if (!item.courseId.json().is_string() || !item.id.json().is_string())
      throw models::JsonReadError("a live class needs a text course_id and id");
    const std::string folderWise = isFolderWise ? "1" : "0";
    NetworkHelper network = testNetwork().value_or(NetworkHelper{});
    Json query{{"course_id", models::textOrBlank(item.courseId)},
               {"video_id", models::textOrBlank(item.id)},
               {"ytflag", models::textOrBlank(item.ytFlag)},
               {"folder_wise_course", folderWise}};
    platform::HttpHeaders none;
    auto details = co_await network.getVideoDetailsById(std::move(query), context, std::move(none));
    storage::LocalRepo repo;
    const std::string userId = co_await repo.getUserId();
    Json report{{"user_id", userId},
                {"course_id", models::textOrBlank(item.courseId)},
                {"live_course_id", models::textOrBlank(item.id)},
                {"ytFlag", models::textOrBlank(item.ytFlag)},
                {"folder_wise_course", folderWise}};
    co_await network.updateVideoWatchAttempts(std::move(report));
    // Set last on purpose of the check below: if the watch report or the user id fails, fetched
    // stays empty and the class does not open, even though the details arrived.
    fetched = std::move(details);
  } catch (...) {
    dLog("videoClick details error");
  }
  // Runs after success and failure alike, and before any page is opened, because it pops the top
  // route and would otherwise take away the new page.
  closeLoader(context);
  // When the page is gone the click ends quietly, without the exception, even if the request
  // failed.
  if (!context.mounted()) co_return;
  if (!fetched) {
    UIHelper::showMessage(context, "Please try again later.");
    handleExceptions(context, fromPush);
    co_return;
  }

  const CourseRecordData& details = *fetched;
  if (isText(details.liveStatus, "0")) {
    UIHelper::showMessage(context, "The video is processing, & will be available soon!");
    handleExceptions(context, fromPush);
    co_return;
  }
  // These two statuses end without a message of their own, unlike "0" above.
  if (isText(details.liveStatus, "2") || isText(details.liveStatus, "3")) {
    handleExceptions(context, fromPush);
    co_return;
  }
  // Only an open from the notification history insists on status "1"; from a list or a push, other
  // values such as a blank one go on to the destination.
  if (models::textOrBlank(details.liveStatus) != "1" && options.fromNotificationHistory) {
    UIHelper::showMessage(context, "The live session has ended or is not active.");
    handleExceptions(context, fromPush);
    co_return;
  }
  const Opener opener{context, options.fromPushNotification || options.fromNotificationHistory};
  // Awaited so that an error while opening reaches the caller's future.
  co_await openDestination(opener, details, std::move(item), isFolderWise);
}

}  // namespace app
