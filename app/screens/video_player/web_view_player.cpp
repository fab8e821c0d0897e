/*
 * Shows a recorded item's web page behind the watch gate and reports how long the screen was open.
 * Opening reads the configuration and sends a watch check under playerId; the gate uses the same
 * id and calls page with the restriction data to show. The full-screen button flips one flag,
 * which build uses for the app bar and page for the layout. An item with a blank url takes a
 * separate path: a message, then leaving the screen, with no check and no report.
 */
#include "app/screens/video_player/web_view_player.h"

#include "app/blocs/recorded_player/recorded_player_bloc.h"
#include "app/helpers/blank_text.h"
#include "app/helpers/ui_helper_dialogs.h"
#include "app/models/config/configuration_model.h"
#include "app/screens/video_player/recorded_player_gate.h"
#include "app/screens/video_player/recorded_player_report.h"
#include "app/storage/local_repo.h"
#include "app/ui/custom_scaffold.h"
#include "app/ui/state_views.h"
#include "engine/core/timer.h"
#include "engine/nav/navigator.h"
#include "engine/widgets/widgets.h"

using namespace engine;

namespace app {

namespace {

IconData fullscreenIconFor(bool exit) { return IconData{0, "MaterialIcons", exit ? "fullscreen_exit" : "fullscreen"}; }

class WebViewPlayerState final : public State<class WebViewPlayer> {
 public:
  void initState() override {
    startTime.start();
    bloc = &context().read<RecordedPlayerBloc>();
    if (trimmed(view().args.model.url).empty()) {
      blank_ = true;
      // Showing a message and popping have to wait until the first frame is done, since the screen
      // is still being set up here. It may have been removed by then, hence the mounted() test,
      // and canPop() keeps a sole route in place.
      addPostFrameCallback([this] {
        if (!mounted()) return;
        UIHelper::showMessage(context(), "Url is empty");
        if (auto* navigator = Navigator::maybeOf(context()); navigator && navigator->canPop()) navigator->pop();
      });
      return;
    }
    fullscreenIcon = fullscreenIconFor(false);
    std::weak_ptr<bool> alive = alive_;
    storage::LocalRepo().getConfiguration().then(
        [this, alive](std::shared_ptr<const ConfigurationModel> configuration) {
          // The raw pointer is valid during this call, while the callback's shared pointer holds
          // the configuration, so check must not keep it. After a failed read check gets null
          // instead, and the watch check is still sent.
          if (!alive.expired()) check(configuration.get());
        },
        [this, alive](std::exception_ptr) {
          if (!alive.expired()) check(nullptr);
        });
  }

  void dispose() override {
    alive_.reset();
    // A blank item sent no watch check, so there is no watch time to report for it either.
    if (blank_) return;
    const auto& args = view().args;
    // The app does not follow playback inside the page, so the position is empty and the time is
    // the stopwatch's, running since initState.
    bloc->add(watchTimeReport({.model = args.model, .isFolderWise = args.isFolderWise, .item = args.item, .course = args.course,
                               .watched = startTime.elapsed(), .position = "", .playerId = playerId}));
  }

  ViewRef build(BuildContext&) override {
    if (blank_) return CustomScaffold({.body = SizedBox::shrink(), .backgroundColor = Colors::white});
    return CustomScaffold({.body = std::make_shared<RecordedPlayerGate>(playerId,
                                                                        [this](BuildContext&, const models::VideoRestrictionDataModel& data) {
                                                                          return page(data);
                                                                        }),
                           .showAppBar = !isLandscape,
                           .backgroundColor = Colors::white});
  }

  void _changeOrientation() {
    // A desktop window does not turn: the button only switches between the two layouts.
    setState([this] {
      // The icon shows what the next tap will do, and has to be set before the flag flips. From
      // the 16:9 layout isLandscape is false, so fullscreenIconFor(true) gives the exit icon and
      // the flag then becomes true; in the opposite order the icon would be wrong.
      fullscreenIcon = fullscreenIconFor(!isLandscape);
      isLandscape = !isLandscape;
    });
  }

 private:
  // The page in a plain GET: no headers, no channel into the app.
  ViewRef webPage() {
    return std::make_shared<WebView>(view().args.model.url, WebViewOptions{.key = ValueKey<std::string>("web-view-player-page"),
                                                                           .mediaPlaybackRequiresUserGesture = false});
  }

  ViewRef fullscreenButton() {
    return Positioned({.top = 0, .right = 0,
                       .child = IconButton({.key = ValueKey<std::string>("web-view-player-full-screen"),
                                            .onPressed = [this] { _changeOrientation(); },
                                            .child = Icon(fullscreenIcon, {.size = 30, .color = Colors::white})})});
  }

  ViewRef page(const models::VideoRestrictionDataModel& data) {
    const ViewRef player = Stack({.children = {Positioned::fill(webPage()), fullscreenButton()}});
    // The wide layout is the player alone. Title and remaining time are left out here, as build
    // leaves out the app bar.
    if (isLandscape) return player;
    Views details{Text(view().args.model.title, {.style = TextStyle{.fontSize = 17, .fontWeight = FontWeight::bold},
                                                 .textAlign = TextAlign::center})};
    // The row with the clock appears when the gate has a text for the remaining time; without one
    // the title stands alone.
    if (auto timeLeft = RecordedPlayerGate::timeLeftText(data))
      details.push_back(Padding({.padding = EdgeInsets::only(0, 8, 0, 0),
                                 .child = Row({.mainAxisAlignment = MainAxisAlignment::center,
                                               .children = {Icon(IconData{0, "MaterialIcons", "access_time"}, {.size = 18, .color = Colors::grey}),
                                                            SizedBox({.width = 5}),
                                                            Text(*timeLeft, {.style = TextStyle{.color = Colors::grey}})}})}));
    return Column({.crossAxisAlignment = CrossAxisAlignment::stretch,
                   .children = {AspectRatio({.aspectRatio = 16.0 / 9.0, .child = player}), SizedBox({.height = 10}),
                                Padding({.padding = EdgeInsets::symmetric(10, 8), .child = Column({.children = std::move(details)})})}});
  }

  // The folder flag is not sent with the check: it asks as for a classic course.
  void check(const ConfigurationModel* configuration) {
    bloc->add(watchCheck(configuration, view().args.model, false, playerId));
  }

  IconData fullscreenIcon{};
  bool isLandscape = false;
  // Set in initState for an url that is empty after trimming, and read by build and dispose to
  // skip the gate and the report.
  bool blank_ = false;
  Stopwatch startTime;
  RecordedPlayerBloc* bloc = nullptr;
  const std::uint64_t playerId = RecordedPlayerBloc::newPlayerId();
  // Reset in dispose, so a configuration read that finishes later finds its weak pointer expired
  // and leaves this object alone.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace

std::unique_ptr<StateBase> WebViewPlayer::createState() const { return std::make_unique<WebViewPlayerState>(); }

}  // namespace app
