/*
 * Puts the signed-in user's phone number over a video when the stored configuration asks for it.
 * The outer state reads configuration and user once, in that order, and stays empty unless both
 * reads give what it needs. Once it has the number, it builds the inner view, whose state owns
 * only the position and moves it on a periodic timer.
 */
#include "app/ui/video_player/watermark.h"

#include "app/models/auth/sign_in_data.h"
#include "app/models/config/configuration_model.h"
#include "app/storage/local_repo.h"
#include "app/ui/video_player/player_controls_rules.h"
#include "engine/views/theme.h"
#include "engine/widgets/widgets.h"

using namespace engine;

namespace app {

std::unique_ptr<StateBase> Watermark::createState() const { return std::make_unique<WatermarkState>(); }

void WatermarkState::initState() {
  // The shared flag and the state come in as parameters, not captures: parameters are copied into
  // the coroutine's frame, while captures would die with this local lambda when initState returns,
  // before the reads are done.
  auto read = [](std::shared_ptr<bool> alive, WatermarkState* self) -> Future<void> {
    storage::LocalRepo repo;
    auto configuration = co_await repo.getConfiguration();
    if (!configuration || configuration->basicRemoteConfig.WATER_MARK_FOR_VIDEOS != "1") co_return;
    auto user = co_await repo.getUserData();
    // The state may be disposed during either read, so the flag is tested after the last wait and
    // before `self` is touched.
    if (!*alive || !user) co_return;
    self->setState([self, phone = user->phone] { self->phone_ = phone; });
  };
  read(alive_, this).then([] {}, [](std::exception_ptr) {});  // no configuration readable: no watermark
}

ViewRef WatermarkState::build(BuildContext&) {
  if (!phone_) return SizedBox::shrink();
  return std::make_shared<WatermarkBuilder>(*phone_, view().isFullHeight);
}

std::unique_ptr<StateBase> WatermarkBuilder::createState() const { return std::make_unique<WatermarkBuilderState>(); }

void WatermarkBuilderState::initState() {
  timer_ = Timer::periodic(std::chrono::seconds(5), [this](Timer&) {
    if (mounted()) _getRandomPosition();
  });
}

void WatermarkBuilderState::_getRandomPosition() {
  // Size and orientation are read anew at each move, so a rotated or resized screen is followed
  // from the next tick on.
  const MediaQueryData& media = MediaQuery::of(context());
  const bool landscape = media.orientation() == Orientation::landscape;
  const auto at = player_controls::watermarkOffset(media.size, landscape, view().isFullHeight, player_controls::randomPosition(),
                                                   player_controls::randomPosition());
  setState([this, at] {
    left_ = at.left;
    bottom_ = at.bottom;
  });
}

ViewRef WatermarkBuilderState::build(BuildContext&) {
  return Positioned({.left = left_,
                     .bottom = bottom_,
                     .child = Text(view().text, {.style = TextStyle{.color = Color(0x809E9E9E),
                                                                    .fontSize = 12,
                                                                    .fontWeight = FontWeight::w600}})});
}

}  // namespace app
