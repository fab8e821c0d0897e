#pragma once

#include <string>

#include "app/models/video/video_player_model.h"
#include "engine/views/stateful_view.h"
#include "engine/widgets/platform_views.h"

namespace app {

// A live class on the back-end's own player page: its cookie first, then the page address with
// the token appended, loaded once; the controls show for 5 s on a tap.
class QuorvelLivePlayer final : public engine::StatefulView {
 public:
  explicit QuorvelLivePlayer(models::LiveVideoPlayerModel model) : model(std::move(model)) {}
  models::LiveVideoPlayerModel model;
  std::unique_ptr<engine::StateBase> createState() const override;

  // `videoPlayerUrl` followed by `videoPlayerToken`, no separator; a missing part reads "null".
  static std::string pageAddress(const models::LiveVideoPlayerModel& model);
  // Named `cookieKey`, valued `cookieValue` ("null" for either when missing), for the host and
  // path of `videoPlayerUrl`.
  static engine::WebCookie pageCookie(const models::LiveVideoPlayerModel& model);
};

// A time-shift stream through the stream host's embed page.
class NewLivePlayer final : public engine::StatefulView {
 public:
  explicit NewLivePlayer(models::LiveVideoPlayerModel model) : model(std::move(model)) {}
  models::LiveVideoPlayerModel model;
  std::unique_ptr<engine::StateBase> createState() const override;

  // The host's "embed" page with "url" (the stream, one encoded query value) and "disable_ios" 1.
  static std::string embedAddress(const std::string& streamUrl);
};

}  // namespace app
