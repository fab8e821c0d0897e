/*
 * Shows a live class through an embedded YouTube page. The video id is taken from the address
 * once, at the start, and then serves both the embed and the chat. The viewer is registered for as
 * long as the state lives, and the page's controller, received by callback, is used to pause the
 * video when the view leaves the tree.
 */
#include "app/screens/video_player/live_players/live_youtube_player.h"

#include "app/firebase/firebase_helper.h"
#include "app/helpers/screen_metrics.h"
#include "app/helpers/youtube_links.h"
#include "app/screens/video_player/youtube_player.h"
#include "app/ui/custom_scaffold.h"
#include "app/ui/live/live_class_views.h"
#include "engine/views/theme.h"
#include "engine/widgets/widgets.h"

using namespace engine;

namespace app {

namespace {

class LiveYoutubePlayerState final : public State<LiveYoutubePlayer> {
 public:
  void initState() override {
    youtubeVideoId = UIHelper::getVideoIdFromYoutubeUrl(view().model.url);
    // Here the chat depends on the video id and not on recordingSchedule, because the id is the
    // key passed to it as videoKey.
    enableChat = !youtubeVideoId.empty();
    databaseManager.addLiveUser(view().model.recordingSchedule);
  }
  // Deactivation comes before dispose, so the controller is still held here and can be told to
  // pause; dispose then lets it go.
  void deactivate() override { pauseYoutube(_controller); }
  void dispose() override {
    _controller.reset();
    databaseManager.removeLiveUser(view().model.recordingSchedule);
  }

  ViewRef build(BuildContext& context) override {
    const auto& model = view().model;
    const Size size = MediaQuery::of(context).size;
    const ScreenSize screen{size.width, size.height};
    const double ratio = UIHelper::calculateLandscapeAspectRatioAccordingToDevice(screen, screenTypeFor(screen));
    // In landscape the player gets two thirds of the height, so a 900 by 600 screen gives 600 /
    // 1.5 = 400. In portrait, or on a square screen, it is a fixed 240. The aspect ratio is then
    // fitted inside that box, centred.
    const double height = size.width > size.height ? size.height / 1.5 : 240;
    Views column{SizedBox({.height = height,
                           .child = Center({.child = AspectRatio({.aspectRatio = ratio,
                                                                  .child = youtubeEmbed(youtubeVideoId, {.forceHighDefinition = true},
                                                                                        [this](std::shared_ptr<WebViewController> c) {
                                                                                          _controller = std::move(c);
                                                                                        })})})}),
                 std::make_shared<LiveBadge>(), liveTitleRow(model.title, model.recordingSchedule)};
    if (enableChat)
      column.push_back(Expanded({.child = std::make_shared<LiveChats>(LiveChatsOptions{.liveVideoPlayerModel = model, .videoKey = youtubeVideoId})}));
    return std::make_shared<CustomScaffold>(CustomScaffoldOptions{
        .body = Column({.crossAxisAlignment = CrossAxisAlignment::stretch, .children = std::move(column)}),
        .backgroundColor = Colors::white});
  }

  std::string youtubeVideoId;
  bool enableChat = false;

 private:
  FirebaseHelper databaseManager;
  // Empty until the embed reports its web view, which happens after the first build.
  std::shared_ptr<WebViewController> _controller;
};

}  // namespace

std::unique_ptr<StateBase> LiveYoutubePlayer::createState() const { return std::make_unique<LiveYoutubePlayerState>(); }

}  // namespace app
