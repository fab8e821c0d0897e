/*
 * Opening the screen sets two things going: a delayed seek to the stored position, and a read of
 * the stored settings that ends with a check event sent to the recorded-player bloc. Until that
 * event is sent the screen shows a loading view. After that a gate holding the same player id
 * builds the desktop player from the restriction data it is given. Closing the screen asks the
 * native player for its position, stores it for the next opening and, when a course is known,
 * sends a watch-time event to the bloc.
 */
#include "app/screens/video_player/ks_player/ks_player.h"

#include <chrono>

#include "app/api/security.h"
#include "app/blocs/pdf_on_player/pdf_on_player_bloc.h"
#include "app/blocs/recorded_player/recorded_player_bloc.h"
#include "app/config/default_config.h"
#include "app/helpers/logging.h"
#include "app/models/catalogue/carried_value.h"
#include "app/models/config/configuration_model.h"
#include "app/native_player_bridge/ks_player_controls.h"
#include "app/screens/video_player/ks_player/ks_player_actions.h"
#include "app/screens/video_player/ks_player/mac_ks_player.h"
#include "app/screens/video_player/recorded_player_gate.h"
#include "app/storage/local_repo.h"
#include "app/ui/custom_scaffold.h"
#include "app/ui/state_views.h"
#include "engine/core/timer.h"

using namespace engine;

namespace app {

namespace {

constexpr Color kBackground = 0xFFF5F5F5;

// Keeps a null field apart from a text. Callers in this file turn the missing value into an empty
// string with value_or("").
std::optional<std::string> carried(const models::JsonValue& value) {
  if (value.isNull()) return std::nullopt;
  return models::textForm(value);
}

struct Settings {
  std::shared_ptr<const ConfigurationModel> configuration;
  std::string mobile;
};

// A configuration that cannot be read counts as none.
Future<Settings> loadSettings() {
  Settings settings;
  try {
    settings.configuration = co_await storage::LocalRepo().getConfiguration();
  } catch (const std::exception& e) {
    dLog(std::string("KSPLayer: no configuration: ") + e.what());
  }
  settings.mobile = co_await storage::LocalRepo::getUserMobile();
  co_return settings;
}

// The course's bucket; a course that cannot name one (no thumbnail or name) files under Others
// rather than keep its video from playing.
models::CourseWiseDownloadData downloadBucket(const std::optional<models::AllCourseData>& course) {
  // Opening a video without a course is a normal case, so it goes to Others without relying on the
  // exception below.
  if (!course) return models::CourseWiseDownloadData::others();
  try {
    return models::CourseWiseDownloadData::fromAllCourseData(*course);
  } catch (const std::exception&) {
    return models::CourseWiseDownloadData::others();
  }
}

// One state serves one opened video. Its player id links the check event, the gate and the closing
// report, and its settings are filled in once, after the first build.
class KSPLayerState final : public State<class KSPLayer> {
 public:
  void initState() override {
    startTime = EventLoop::current().now();
    bloc = &context().read<RecordedPlayerBloc>();
    pdfBloc = &context().read<PdfOnPlayerBloc>();
    const auto& args = view().args;
    // Worked out once here, because player() hands the same bucket to the actions row and to the
    // player options each time it runs.
    courseWisedownloadData = downloadBucket(args.course);
    _initializePlayerFromLastCheckpoint();
    start();
  }

  void dispose() override {
    const auto& args = view().args;
    // Without an item there is no id to store a position under, so the native player is not even
    // asked.
    if (!args.item || args.isDownloaded) return;
    // Counts how long the screen was open, pauses included, and not how far the video got. The
    // cast drops the fraction, so 59.9 s becomes 59.
    const auto open = std::chrono::duration_cast<std::chrono::seconds>(EventLoop::current().now() - startTime).count();
    // The answer comes after this state has gone: everything it needs travels with it.
    auto* recorded = bloc;
    auto report = [recorded, open, item = *args.item, course = args.course, folderWise = args.isFolderWise,
                   playerId = playerId_](std::optional<double> position) {
      // With no position from the player, nothing is stored or sent, and the earlier stored
      // position stays as it was.
      if (!position) return;
      const std::string videoId = carried(item.id).value_or("");
      // Stored as whole seconds, so 75.9 is kept as 75. The resume step reads this value back at
      // the next opening.
      storage::LocalRepo::setVideoWatchTime(videoId, static_cast<std::int64_t>(*position)).ignore();
      // The local position above is kept even without a course; only the event needs one.
      if (!course) return;
      // Carries two different times: watchTime is the whole seconds the screen was open, while
      // currentPosition is the place in the video with its fraction, such as "75.9".
      UpdateVideoWatchTime event{.courseId = carried(item.courseId).value_or(""),
                                 .videoId = videoId,
                                 .ytFlag = carried(item.ytFlag).value_or(""),
                                 .watchTime = std::to_string(open),
                                 .currentPosition = decimalSeconds(*position),
                                 .folderWiseCourse = folderWise ? "1" : "0",
                                 .contentItem = item,
                                 .course = *course,
                                 .playerId = playerId};
      if (!recorded->isClosed()) recorded->add(std::move(event));
    };
    // A failed position query is dropped quietly, since the screen is already closing and has
    // nowhere to show it.
    getCurrentPlaybackTime().then(std::move(report), [](std::exception_ptr) {});
  }

  ViewRef build(BuildContext&) override {
    ViewRef body;
    if (!checked_)
      body = std::make_shared<Loading>();
    else
      body = std::make_shared<RecordedPlayerGate>(playerId_, [this](BuildContext&, const models::VideoRestrictionDataModel& data) {
        return player(data);
      });
    return CustomScaffold({.body = std::move(body), .backgroundColor = kBackground});
  }

  static Future<std::optional<double>> getCurrentPlaybackTime() { return KsPlayerControls::getCurrentPlaybackTime(); }

 private:
  // Reads the configuration and the student's number once, then asks for this video's check.
  void start() {
    loadSettings().then(guarded([this](Settings settings) {
      configuration_ = std::move(settings.configuration);
      mobile_ = std::move(settings.mobile);
      // Must come after configuration_ is set, which it reads to choose the event, and before
      // checked_ lets build() put up the gate that uses the same player id.
      sendCheck();
      setState([this] { checked_ = true; });
    }), [](std::exception_ptr) {});
  }

  // Without any configuration the video plays unchecked.
  void sendCheck() {
    const auto& item = view().args.item;
    const bool limits = configuration_ && configuration_->enableCheckVideoLimits;
    // The check needs the setting switched on and an item with both a course id and a flag. If one
    // of these is missing, the unrestricted event is sent instead. A null video id does not stop
    // the check and goes as an empty string.
    if (limits && item && !item->courseId.isNull() && !item->ytFlag.isNull()) {
      bloc->add(CheckVideoRestriction{.courseId = models::textForm(item->courseId),
                                      .videoId = carried(item->id).value_or(""),
                                      .ytFlag = models::textForm(item->ytFlag),
                                      .isFolderWise = view().args.isFolderWise,
                                      .playerId = playerId_});
    } else {
      bloc->add(ViewVideoWithoutRestriction{.playerId = playerId_});
    }
  }

  KsPlayerConfig playerConfig() const {
    const auto& args = view().args;
    KsPlayerConfig config;
    // An explicit m3u8 path wins over the model's address. With neither, videoUrl keeps its
    // default.
    if (args.m3u8Path)
      config.videoUrl = *args.m3u8Path;
    else if (args.model)
      config.videoUrl = Security::decryptOrSame(args.model->url);  // the chooser hands on the path as the item holds it
    config.isDownloaded = args.isDownloaded;
    if (args.item) config.title = carried(args.item->title).value_or("");
    // The watermark is the stored mobile number, set only when the setting is exactly "1". Other
    // values leave the field at its default.
    if (configuration_ && configuration_->basicRemoteConfig.WATER_MARK_FOR_VIDEOS == "1") config.watermark = mobile_;
    config.referer = DefaultConfig::getRefererHeader().at("Referer");
    return config;
  }

  ViewRef player(const models::VideoRestrictionDataModel& data) {
    const auto& args = view().args;
    // Without a configuration the player gets a default-constructed course section, so the panel
    // can still be built.
    const CourseRemoteConfig courseConfig = configuration_ ? configuration_->courseRemoteConfig : CourseRemoteConfig{};
    return std::make_shared<MacKSPlayer>(MacKSPlayerOptions{.config = playerConfig(),
                                                            .courseConfig = courseConfig,
                                                            .buildActions = ksPlayerActions(args, configuration_, courseWisedownloadData),
                                                            .item = args.item,
                                                            .isDownloaded = args.isDownloaded,
                                                            .folderWise = args.isFolderWise,
                                                            .downloadData = courseWisedownloadData,
                                                            .timeLeft = data.timeLeft});
  }

  // Seeks once to where this item was left, 1.5 s after opening; the outcome is only logged.
  void _initializePlayerFromLastCheckpoint() {
    const auto& args = view().args;
    if (!args.item || args.isDownloaded) return;
    const std::string id = carried(args.item->id).value_or("");
    // The id is copied into the callback, so the lookup does not go back to the view after the
    // delay.
    resumeTimer_ = Timer::oneShot(KSPLayer::kResumeDelay, guarded([id] {
      storage::LocalRepo::getVideoWatchTime(id).then([](std::optional<std::int64_t> stored) {
        // No stored position, or one of zero, means the video simply starts from its beginning.
        if (!stored || *stored <= 0) return;
        const std::int64_t seconds = *stored;
        KsPlayerControls::seekToTimestamp(static_cast<double>(seconds)).then([seconds](bool done) {
          dLog((done ? "Successfully seeked to previous watch time: " : "Failed to seek to previous watch time: ") +
               std::to_string(seconds) + "s");
        });
      }, [](std::exception_ptr) {});
    }));
  }

  // Borrowed from the context in initState and not owned here.
  RecordedPlayerBloc* bloc = nullptr;
  PdfOnPlayerBloc* pdfBloc = nullptr;
  TimePoint startTime{};
  models::CourseWiseDownloadData courseWisedownloadData{};

  // Taken when the state is constructed, so it is ready before initState starts the work that
  // sends it.
  std::uint64_t playerId_ = RecordedPlayerBloc::newPlayerId();
  std::shared_ptr<const ConfigurationModel> configuration_;
  std::string mobile_;
  // Turns true once the check event has been sent, not when its answer arrives; waiting for the
  // answer is left to the gate.
  bool checked_ = false;
  Timer resumeTimer_;
};

}  // namespace

std::unique_ptr<StateBase> KSPLayer::createState() const { return std::make_unique<KSPLayerState>(); }

}  // namespace app
