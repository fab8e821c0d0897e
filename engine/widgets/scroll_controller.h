#pragma once

#include <memory>

#include "engine/core/future.h"
#include "engine/views/animation.h"
#include "engine/views/change_notifier.h"
#include "engine/widgets/decoration.h"

namespace engine {

class BuildOwner;
class ScrollController;

struct ScrollMetrics {
  double pixels = 0;
  double minScrollExtent = 0;
  double maxScrollExtent = 0;
  double viewportDimension = 0;
  Axis axis = Axis::vertical;

  bool atEdge() const { return pixels <= minScrollExtent || pixels >= maxScrollExtent; }
  double extentAfter() const { return maxScrollExtent - pixels; }
};

// What a controller drives: the scrollable it is attached to.
class ScrollClient {
 public:
  virtual ~ScrollClient() = default;
  virtual void didScroll() = 0;
  // The backend measured new extents: the end may be nearer (or the content shorter than the
  // viewport) without the offset moving.
  virtual void didMeasure() {}
  virtual BuildOwner& scrollOwner() const = 0;
  // The controller was destroyed while attached.
  virtual void controllerGone(ScrollController& controller) = 0;
};

// Reads and moves the offset of one scrollable. Listeners hear every change of the offset;
// `position()` has the extents from the last layout (the backend's, or the tester's estimate).
class ScrollController : public ChangeNotifier {
 public:
  explicit ScrollController(double initialScrollOffset = 0) : initialOffset_(initialScrollOffset) {
    metrics_.pixels = initialScrollOffset;
  }
  ~ScrollController() override;

  bool hasClients() const { return client_ != nullptr; }
  double offset() const { return metrics_.pixels; }
  const ScrollMetrics& position() const { return metrics_; }

  void jumpTo(double pixels);
  // Moves over `duration` on frame ticks; completes when there (or when interrupted).
  Future<void> animateTo(double pixels, Duration duration, Curve curve = Curves::easeInOut);

  // For the scrollable: attach, and report extents after a layout.
  void attach(ScrollClient& client);
  void detach(ScrollClient& client);
  void updateMetrics(double viewportDimension, double maxScrollExtent, Axis axis);
  // The scrollable's own guess at its extents, from item counts. Once a backend has measured
  // them (updateMetrics) guesses are ignored: a guess must not clamp a measured offset.
  void estimateMetrics(double viewportDimension, double maxScrollExtent, Axis axis);
  double initialScrollOffset() const { return initialOffset_; }

 private:
  void setPixels(double pixels);

  void applyMetrics(double viewportDimension, double maxScrollExtent, Axis axis);

  ScrollClient* client_ = nullptr;
  ScrollMetrics metrics_;
  bool measured_ = false;
  double measuredExtent_ = 0;  // the last measured content length less the viewport's
  double initialOffset_;
  std::unique_ptr<AnimationController> animation_;
  ListenerHandle animationListener_;
};

// A scroll controller whose unit is a page (the viewport).
class PageController : public ScrollController {
 public:
  explicit PageController(int initialPage = 0, double viewportFraction = 1.0)
      : initialPage_(initialPage), viewportFraction_(viewportFraction) {}

  // The page shown, fractional mid-way.
  double page() const;
  int currentPage() const;
  int initialPage() const { return initialPage_; }
  double viewportFraction() const { return viewportFraction_; }

  void jumpToPage(int page);
  Future<void> animateToPage(int page, Duration duration, Curve curve = Curves::easeInOut);
  Future<void> nextPage(Duration duration, Curve curve = Curves::easeInOut);
  Future<void> previousPage(Duration duration, Curve curve = Curves::easeInOut);

 private:
  double pageExtent() const;
  int initialPage_;
  double viewportFraction_;
};

}  // namespace engine
