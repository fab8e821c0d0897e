/*
 * Plays a YouTube video through the embed page in a web view, with the title below it. The state
 * takes the video id from the url once, and build turns it into an embed address. The web view
 * hands back its controller when it is created, and the state uses that to pause the video when
 * the screen is deactivated.
 */
#include "app/screens/video_player/youtube_player.h"

#include "app/helpers/screen_metrics.h"
#include "app/helpers/youtube_links.h"
#include "app/ui/custom_scaffold.h"
#include "engine/views/theme.h"
#include "engine/widgets/widgets.h"

using namespace engine;

namespace app {

// The id goes into the address as it stands, so pass the bare id, not a full link. With
// forceHighDefinition the query ends in "&playsinline=1&vq=hd1080", otherwise in "&playsinline=1".
std::string youtubeEmbedAddress(const std::string& videoId, YoutubeEmbedOptions options) {
  std::string address = "https://www.youtube.com/embed/" + videoId +
                        "?autoplay=1&mute=0&controls=1&start=0&loop=0&cc_load_policy=1&cc_lang_pref=en&hl=en&playsinline=1";
  if (options.forceHighDefinition) address += "&vq=hd1080";
  return address;
}

ViewRef youtubeEmbed(const std::string& videoId, YoutubeEmbedOptions options,
                     std::function<void(std::shared_ptr<WebViewController>)> onCreated) {
  // autoplay=1 in the address needs the web view to allow playback without a tap, hence the false
  // here.
  return std::make_shared<WebView>(youtubeEmbedAddress(videoId, options),
                                   WebViewOptions{.mediaPlaybackRequiresUserGesture = false,
                                                  .onWebViewCreated = std::move(onCreated)});
}

// Does nothing without a controller, so it may be called before the web view exists.
void pauseYoutube(const std::shared_ptr<WebViewController>& controller) {
  if (controller) controller->runJavaScript("document.querySelectorAll('video').forEach(function (v) { v.pause(); });");
}

namespace {

class PlayerOneYoutubeState final : public State<PlayerOneYoutube> {
 public:
  void initState() override { videoId_ = UIHelper::_getYouTubeVideoId(view().url); }
  // The pause needs the controller, so it has to happen before dispose drops it.
  void deactivate() override { pauseYoutube(_controller); }
  void dispose() override { _controller.reset(); }

  ViewRef build(BuildContext& context) override {
    const Size size = MediaQuery::of(context).size;
    const ScreenSize screen{size.width, size.height};
    const double ratio = UIHelper::calculateLandscapeAspectRatioAccordingToDevice(screen, screenTypeFor(screen));
    auto player = AspectRatio({.aspectRatio = ratio,
                               .child = youtubeEmbed(videoId_, {.showControlsAtStart = false},
                                                     [this](std::shared_ptr<WebViewController> controller) { _controller = std::move(controller); })});
    auto title = Padding({.padding = EdgeInsets::all(10),
                          .child = Text(view().title, {.style = TextStyle{.fontSize = 17, .fontWeight = FontWeight::bold},
                                                       .textAlign = TextAlign::left})});
    return std::make_shared<CustomScaffold>(CustomScaffoldOptions{.body = ListView(Views{player, title})});
  }

 private:
  std::string videoId_;
  std::shared_ptr<WebViewController> _controller;
};

}  // namespace

std::unique_ptr<StateBase> PlayerOneYoutube::createState() const { return std::make_unique<PlayerOneYoutubeState>(); }

}  // namespace app
