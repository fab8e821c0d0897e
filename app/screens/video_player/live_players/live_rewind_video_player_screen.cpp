/*
 * Shows a live class once the stored configuration gate lets it through: a 16:9 player with a poll
 * and optional chat laid over it, and the class controls underneath. The state registers a live
 * user when it starts and removes it when it ends. The player's full-screen callback drives the
 * layout, hiding everything but the player while it is on.
 */
#include "app/screens/video_player/live_players/live_rewind_video_player_screen.h"

#include <algorithm>

#include "app/firebase/firebase_helper.h"
#include "app/helpers/logging.h"
#include "app/screens/video_player/live_players/stored_configuration_gate.h"
#include "app/ui/av_player/av_player_view.h"
#include "app/ui/custom_scaffold.h"
#include "app/ui/live/live_class_views.h"
#include "engine/views/theme.h"
#include "engine/widgets/widgets.h"

using namespace engine;

namespace app {

namespace {

class LiveVideoPlayerWidget final : public StatefulView {
 public:
  explicit LiveVideoPlayerWidget(models::LiveVideoPlayerModel model) : model(std::move(model)) {}
  models::LiveVideoPlayerModel model;
  std::unique_ptr<StateBase> createState() const override;
};

class LiveVideoPlayerWidgetState final : public State<LiveVideoPlayerWidget> {
 public:
  void initState() override {
    // Chat needs a schedule value. This is decided once, so a later change of the model does not
    // switch chat on or off.
    enableChat = !view().model.recordingSchedule.empty();
    databaseManager.addLiveUser(view().model.recordingSchedule);
  }
  // Pairs with addLiveUser in initState and must use the same schedule value, or the entry added
  // there would not be the one removed.
  void dispose() override { databaseManager.removeLiveUser(view().model.recordingSchedule); }

  ViewRef build(BuildContext& context) override {
    const auto& model = view().model;
    const Size available = MediaQuery::of(context).size;
    // Starts from the full width and falls back to the full height when that is too tall. A 1600
    // by 600 window would need a height of 900, so the player becomes 600 high and about 1067
    // wide.
    double width = available.width, height = width / 16 * 9;
    if (height > available.height) {
      height = available.height;
      width = height * 16 / 9;
    }
    // The poll is centred in the area that starts 300 below the player's top edge, which leaves
    // the upper part of the picture free.
    Views overlays{Positioned({.left = 0, .top = 300, .right = 0, .bottom = 0,
                               .child = Center({.child = std::make_shared<Poll>(model.recordingSchedule, true)})})};
    if (enableChat)
      overlays.push_back(Align({.alignment = Alignments::topLeft,
                                .child = std::make_shared<LiveChats>(LiveChatsOptions{.liveVideoPlayerModel = model, .showOnPlayer = true})}));
    // Rewind and live are separate tests of the same setting, "1" for the first and "0" for the
    // second. Another value turns both off.
    Views column{Center({.child = SizedBox({.width = width, .height = height,
                                            .child = std::make_shared<AVPlayerWidget>(AVPlayerWidgetOptions{
                                                .url = model.url,
                                                .rewindEnabled = model.liveRewindEnable == "1",
                                                .isLive = model.liveRewindEnable == "0",
                                                .onPlayerReady = [] {},
                                                .onError = [](const std::string& error) { dLog("Player Error: " + error); },
                                                .onFullScreenChanged = [this](bool value) { setState([&] { isFullScreen = value; }); },
                                                .overlays = std::move(overlays)})})})};
    // In full screen the column holds the player alone. The chat laid over the player stays,
    // because it belongs to the overlays.
    if (!isFullScreen) {
      column.push_back(std::make_shared<LiveBadge>());
      column.push_back(std::make_shared<HandRaiseCallWidget>(model.recordingSchedule));
      column.push_back(liveTitleRow(model.title, model.recordingSchedule));
      // Takes the height left under the other rows. This is a second chat view, apart from the one
      // over the player.
      if (enableChat) column.push_back(Expanded({.child = std::make_shared<LiveChats>(LiveChatsOptions{.liveVideoPlayerModel = model})}));
    }
    return std::make_shared<CustomScaffold>(CustomScaffoldOptions{
        .body = Column({.crossAxisAlignment = CrossAxisAlignment::stretch, .children = std::move(column)}),
        .showAppBar = !isFullScreen,
        .backgroundColor = isFullScreen ? Colors::black : Colors::white});
  }

 private:
  FirebaseHelper databaseManager;
  bool enableChat = false;
  bool isFullScreen = false;
};

std::unique_ptr<StateBase> LiveVideoPlayerWidget::createState() const { return std::make_unique<LiveVideoPlayerWidgetState>(); }

}  // namespace

ViewRef LiveRewindVideoPlayerScreen::build(BuildContext&) const {
  // Copied so that the builder holds its own model and does not depend on this view still existing
  // when the gate calls it.
  auto model = this->model;
  // The configuration itself is not used; the gate only delays the player, and with it the
  // registering of the live user.
  return std::make_shared<StoredConfigurationGate>([model](std::shared_ptr<const ConfigurationModel>) -> ViewRef {
    return std::make_shared<LiveVideoPlayerWidget>(model);
  });
}

}  // namespace app
