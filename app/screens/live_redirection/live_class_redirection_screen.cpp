/*
 * Opens a live class on behalf of a notification. After the first frame the state packs the
 * screen's options into a LiveClassItem and gives it to LiveVideoHelper::videoClick, showing a
 * loading view until the opener moves on. A failure ends in a pop, unless a push notification
 * opened the page.
 */
#include "app/screens/live_redirection/live_class_redirection_screen.h"

#include <charconv>

#include "app/helpers/live_video_helper.h"
#include "app/models/json.h"
#include "app/ui/custom_scaffold.h"
#include "app/ui/state_views.h"
#include "engine/nav/navigator.h"
#include "engine/nav/will_pop_scope.h"

using namespace engine;

namespace app {

namespace {

// The flag text as a whole number; 0 when there is none or it is not one.
std::int64_t flagNumber(const std::optional<std::string>& text) {
  if (!text) return 0;
  std::int64_t value = 0;
  const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), value);
  // Anything left after the digits voids the number: "12" gives 12, while "12a", "" and a value
  // beyond 64 bits give 0.
  return error == std::errc() && end == text->data() + text->size() ? value : 0;
}

class LiveClassRedirectionState final : public State<LiveClassRedirectionScreen> {
 public:
  void initState() override {
    // Deferred until the first frame is done, since the opener may navigate with this context.
    addPostFrameCallback(guarded([this] { _handleVideoClick(); }));
  }

  ViewRef build(BuildContext&) override {
    return WillPopScope({.onWillPop = [] { return Future<bool>::ready(false); },
                         .child = CustomScaffold({.body = std::make_shared<Loading>(), .backgroundColor = Colors::white})});
  }

 private:
  void _handleVideoClick() {
    if (started_) return;
    started_ = true;
    // The opener's own purchase gate lets the class through; it fetches the rest itself.
    LiveClassItem item{.isPurchased = models::JsonValue(models::Json("1")),
                       .courseId = models::JsonValue(models::Json(view().courseId)),
                       .id = models::JsonValue(models::Json(view().liveId)),
                       .ytFlag = models::JsonValue(models::Json(flagNumber(view().youtubeFlag)))};
    const bool fromPush = view().fromPushNotification;
    LiveVideoHelper::videoClick(context(), std::move(item), view().isFolderWise,
                                {.fromNotificationHistory = true, .fromPushNotification = fromPush})
        .then([] {}, guarded([this, fromPush](std::exception_ptr) {
          // Mounted is checked because a page already replaced has no route of its own left to
          // pop.
          if (!fromPush && mounted()) Navigator::of(context()).pop();
        }));
  }

  bool started_ = false;
};

}  // namespace

std::unique_ptr<StateBase> LiveClassRedirectionScreen::createState() const { return std::make_unique<LiveClassRedirectionState>(); }

}  // namespace app
