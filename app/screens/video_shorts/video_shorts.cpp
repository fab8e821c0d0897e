/*
 * Shows short clips in a vertical pager and plays the clip of each page. The screen state asks the
 * bloc for the list and separately reads the stored configuration for the Referer value, and the
 * pager appears once both have arrived. Each page is a ShortsPlayer that opens its own player,
 * starts it and, at the end of the clip, turns the page through the controller it shares with the
 * screen. Both states own a flag whose weak copies tell late callbacks that the state has been
 * disposed.
 */
#include "app/screens/video_shorts/video_shorts.h"

#include "app/blocs/video_shorts/video_shorts_bloc.h"
#include "app/helpers/error_text.h"
#include "app/models/config/configuration_model.h"
#include "app/storage/local_repo.h"
#include "app/ui/custom_scaffold.h"
#include "app/ui/state_views.h"
#include "engine/media/video_player.h"
#include "engine/media/video_player_controller.h"
#include "engine/views/bloc_builder.h"
#include "engine/widgets/widgets.h"

using namespace engine;

namespace app {

namespace {

// Width over height: an area 360 wide comes out 640 high.
constexpr double kShortAspect = 9.0 / 16.0;

class VideoShortsScreenState final : public State<VideoShorts> {
 public:
  void initState() override {
    context().read<VideoShortsBloc>().add(LoadShorts{});
    // The weak copy does not keep the flag alive, so expired() turns true as soon as dispose()
    // resets alive_. The captured this may be used only after that check.
    std::weak_ptr<bool> alive = alive_;
    storage::LocalRepo repo;
    // The empty error handler swallows a failed read, which leaves referer_ unset.
    repo.getConfiguration().then(
        [this, alive](std::shared_ptr<const ConfigurationModel> configuration) {
          if (alive.expired() || !configuration) return;
          // A stored configuration without a code gives "" rather than no value, so the pager
          // still opens and the clips are sent with an empty header.
          setState([&] { referer_ = configuration->basicRemoteConfig.PLAYER_REFERAL_CODE.value_or(""); });
        },
        [](std::exception_ptr) {});
  }

  void dispose() override { alive_.reset(); }

  ViewRef build(BuildContext&) override {
    return std::make_shared<CustomScaffold>(CustomScaffoldOptions{
        .body = BlocBuilder<VideoShortsBloc>([this](BuildContext&, const VideoShortsState& state) { return body(state); }),
        .showAppBar = true,
        .showDrawer = false,
        .backgroundColor = Colors::white});
  }

 private:
  ViewRef body(const VideoShortsState& state) {
    if (std::holds_alternative<VideoShortsNoData>(state)) return std::make_shared<NoData>(NoDataOptions{.message = "No Shorts"});
    if (std::holds_alternative<VideoShortsError>(state)) return std::make_shared<Offline>();
    const auto* loaded = std::get_if<VideoShortsLoaded>(&state);
    // A state other than the three above takes no room until the bloc moves on.
    if (!loaded) return SizedBox({.height = 0});
    return Center({.child = AspectRatio({.aspectRatio = kShortAspect, .child = pager(loaded->list)})});
  }

  // Until the stored configuration is read, and while none is stored, the loading view.
  ViewRef pager(const std::vector<models::VideoShortData>& clips) {
    if (!referer_) return std::make_shared<Loading>();
    // The item builder keeps its own share of the controller, because PageView is handed just the
    // raw pointer.
    auto controller = view().controller;
    return std::make_shared<PageView>(
        static_cast<int>(clips.size()),
        [clips, controller, referer = *referer_](BuildContext&, int index) -> ViewRef {
          // An absent address plays the text "null", which the player refuses.
          const std::string url = clips[static_cast<std::size_t>(index)].videoUrl.value_or("null");
          return std::make_shared<ShortsPlayer>(url, referer, controller);
        },
        PageViewOptions{.key = ValueKey<std::string>("video-shorts-pager"), .controller = controller.get(), .scrollDirection = Axis::vertical});
  }

  // Unset means no configuration has been read; "" means one was read and carries no code.
  std::optional<std::string> referer_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

using Controller = std::shared_ptr<media::VideoPlayerController>;

// While neither controller_ nor failure_ is set the clip is still opening, and build() shows the
// loading view. One of the two is set when initialize() ends.
class ShortsPlayerState final : public State<ShortsPlayer> {
 public:
  void initState() override { initMainPlayer(); }

  // The flag goes first, so callbacks already on their way do nothing, and the listener goes
  // before pause(), so the pause is not reported to onProgress(). A player that is still opening
  // is not in controller_ yet; the success handler in initMainPlayer() releases that one.
  void dispose() override {
    alive_.reset();
    listening_.cancel();
    if (controller_) {
      controller_->pause().ignore();
      controller_->dispose().ignore();
    }
  }

  ViewRef build(BuildContext&) override {
    if (failure_)
      return Container({.color = Colors::black,
                        .child = Center({.child = Text(*failure_, {.style = TextStyle{.color = Colors::white, .fontSize = 14},
                                                                   .textAlign = TextAlign::center})})});
    if (!controller_) return Container({.color = Colors::black, .child = std::make_shared<Loading>()});
    return Container({.key = ValueKey<std::string>("shorts-player"), .color = Colors::black,
                      .child = std::make_shared<media::VideoPlayer>(controller_)});
  }

 private:
  // Reads the url and referer of the view once, when the state is made; later rebuilds keep the
  // player that was opened here.
  void initMainPlayer() {
    media::VideoControllerOptions options;
    options.httpHeaders = {{"Referer", view().referer}};  // sent even when empty
    Controller controller = media::VideoPlayerController::networkUrl(view().url, std::move(options));
    std::weak_ptr<bool> alive = alive_;
    controller->setLooping(false).ignore();
    // The handlers hold the player themselves, since controller_ receives it only after it has
    // opened.
    controller->initialize().then(
        [this, alive, controller] {
          if (alive.expired()) {
            controller->dispose().ignore();  // the page went while the clip opened
            return;
          }
          controller->play().ignore();
          listening_ = controller->addListener([this, alive] {
            if (!alive.expired()) onProgress();
          });
          setState([&] { controller_ = controller; });
        },
        [this, alive, controller](std::exception_ptr error) {
          if (alive.expired()) return;
          controller->dispose().ignore();
          setState([&] { failure_ = errorText(error); });
        });
  }

  // The player's end of a clip that has a length turns to the next page, once: its position
  // reports may touch the duration before the last picture has shown.
  void onProgress() {
    const auto& value = controller_->value();
    // A duration of zero means the length is not known, so such a clip never turns the page.
    if (advanced_ || !value.isCompleted || value.duration <= Duration::zero()) return;
    // Set before the turn starts, so a further report during the 500 ms animation does not ask for
    // another page.
    advanced_ = true;
    if (auto pager = view().controller) pager->nextPage(std::chrono::milliseconds(500), Curves::decelerate).ignore();
  }

  Controller controller_;
  std::optional<std::string> failure_;
  bool advanced_ = false;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  ListenerHandle listening_;
};

}  // namespace

std::unique_ptr<StateBase> VideoShorts::createState() const { return std::make_unique<VideoShortsScreenState>(); }
std::unique_ptr<StateBase> ShortsPlayer::createState() const { return std::make_unique<ShortsPlayerState>(); }

ViewRef videoShortsPage() { return std::make_shared<VideoShorts>(std::make_shared<PageController>(0)); }

}  // namespace app
