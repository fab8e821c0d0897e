/*
 * Keeps a scrollable's offset within its extents and tells listeners and the attached client when
 * it moves. Jumps and animation ticks both go through setPixels, which clamps and notifies. The
 * client reports its extents after layout, and measured extents take precedence over estimates
 * until another attach. Page control is the same offset divided by a page's length.
 */
#include "engine/widgets/scroll_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/views/build_owner.h"

namespace engine {

ScrollController::~ScrollController() {
  // Stops ticks from reaching a controller being destroyed, then lets the client drop its pointer.
  animationListener_.cancel();
  if (client_) client_->controllerGone(*this);
}

void ScrollController::attach(ScrollClient& client) {
  client_ = &client;
  // The new client's estimates count again until it has been measured; the offset is kept.
  measured_ = false;
}

void ScrollController::detach(ScrollClient& client) {
  // A late detach from a former client must not unhook the one that replaced it.
  if (client_ != &client) return;
  client_ = nullptr;
  animationListener_.cancel();
  animation_.reset();
}

void ScrollController::updateMetrics(double viewportDimension, double maxScrollExtent, Axis axis) {
  // Unclamped: content that grows while still shorter than the viewport is a change too.
  const bool changed = !measured_ || metrics_.viewportDimension != viewportDimension || measuredExtent_ != maxScrollExtent;
  measured_ = true;
  measuredExtent_ = maxScrollExtent;
  // Stored before didMeasure, so the client reads the new extents there. An extent going from -200
  // to -100 is reported although both are stored as 0.
  applyMetrics(viewportDimension, maxScrollExtent, axis);
  if (changed && client_) client_->didMeasure();
}

void ScrollController::estimateMetrics(double viewportDimension, double maxScrollExtent, Axis axis) {
  if (!measured_) applyMetrics(viewportDimension, maxScrollExtent, axis);
}

void ScrollController::applyMetrics(double viewportDimension, double maxScrollExtent, Axis axis) {
  metrics_.viewportDimension = viewportDimension;
  metrics_.maxScrollExtent = std::max(0.0, maxScrollExtent);
  metrics_.axis = axis;
  metrics_.pixels = std::clamp(metrics_.pixels, metrics_.minScrollExtent, metrics_.maxScrollExtent);
}

void ScrollController::setPixels(double pixels) {
  pixels = std::clamp(pixels, metrics_.minScrollExtent, metrics_.maxScrollExtent);
  // Moves that clamp to the current offset, such as pushing on at the end, notify nobody.
  if (pixels == metrics_.pixels) return;
  metrics_.pixels = pixels;
  notifyListeners();
  if (client_) client_->didScroll();
}

void ScrollController::jumpTo(double pixels) {
  // A running animation would otherwise overwrite the jump on its next tick.
  if (animation_) animation_->stop();
  setPixels(pixels);
}

Future<void> ScrollController::animateTo(double pixels, Duration duration, Curve curve) {
  // An animation needs the client's owner to run, so without a client the move is immediate.
  if (!client_ || duration.count() <= 0) {
    jumpTo(pixels);
    return Future<void>::ready();
  }
  animationListener_.cancel();
  animation_ = std::make_unique<AnimationController>(client_->scrollOwner(), AnimationController::Options{.duration = duration});
  const double from = metrics_.pixels;
  // Interpolates from the starting offset: from 100 to 300, a curve value of 0.5 gives 200.
  animationListener_ = animation_->addListener([this, from, pixels, curve] {
    setPixels(from + (pixels - from) * animation_->valueOn(curve));
  });
  return animation_->forward();
}

double PageController::pageExtent() const {
  const double extent = position().viewportDimension * viewportFraction_;
  // The fallback of 1 keeps page() from dividing by zero.
  return extent > 0 ? extent : 1;
}

double PageController::page() const {
  // Before layout there is no page length to divide by. Afterwards, an offset of 480 with pages of
  // 320 is page 1.5.
  if (position().viewportDimension <= 0) return initialPage_;
  return offset() / pageExtent();
}

int PageController::currentPage() const { return static_cast<int>(std::lround(page())); }

void PageController::jumpToPage(int page) { jumpTo(page * pageExtent()); }

Future<void> PageController::animateToPage(int page, Duration duration, Curve curve) {
  return animateTo(page * pageExtent(), duration, curve);
}

Future<void> PageController::nextPage(Duration duration, Curve curve) {
  // Counts from the nearest page: at 1.4 the next is 2, at 1.6 it is 3. Going past the last page
  // is stopped by the clamp in setPixels.
  return animateToPage(currentPage() + 1, duration, curve);
}

Future<void> PageController::previousPage(Duration duration, Curve curve) {
  return animateToPage(currentPage() - 1, duration, curve);
}

}  // namespace engine
