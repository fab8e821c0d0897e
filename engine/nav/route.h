#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/future.h"
#include "engine/views/animation.h"
#include "engine/views/build_context.h"
#include "engine/views/text_style.h"

namespace engine {

class NavigatorState;

struct RouteSettings {
  std::string name{};
  std::any arguments{};
};

// How a route comes in and goes out. A backend animates by `kind` and `curve`; the navigator
// keeps the route's progress (0 to 1) on the loop's clock.
struct PageTransition {
  enum class Kind { none, fade, slideFromRight, slideUp, scale };
  Kind kind = Kind::slideFromRight;
  Duration duration = std::chrono::milliseconds(300);
  Curve curve = Curves::fastOutSlowIn;

  static PageTransition none() { return {Kind::none, Duration::zero(), Curves::linear}; }
  static PageTransition fade(Duration d = std::chrono::milliseconds(300), Curve c = Curves::easeInOut) { return {Kind::fade, d, c}; }
  static PageTransition slideUp(Duration d = std::chrono::milliseconds(300), Curve c = Curves::ease) { return {Kind::slideUp, d, c}; }
  static PageTransition slideFromRight(Duration d = std::chrono::milliseconds(300), Curve c = Curves::fastOutSlowIn) {
    return {Kind::slideFromRight, d, c};
  }
};

// One entry of a navigator's stack. It is pushed once; when popped (or removed) its future
// completes with the result, which is empty when no result was given.
class Route {
 public:
  Route() = default;
  virtual ~Route();
  Route(const Route&) = delete;
  Route& operator=(const Route&) = delete;

  RouteSettings settings;

  virtual ViewRef buildPage(BuildContext& context) = 0;
  // Covers the routes below it completely once in (pages do, dialogs do not).
  virtual bool opaque() const { return true; }
  virtual PageTransition transition() const { return PageTransition::none(); }
  // A dimmed layer under the route that taps can dismiss (modal routes).
  virtual std::optional<Color> barrierColor() const { return std::nullopt; }
  virtual bool barrierDismissible() const { return false; }

  NavigatorState* navigator() const { return navigator_; }
  // In a navigator's stack (and not on its way out).
  bool isActive() const { return navigator_ != nullptr && !popped_; }
  bool isCurrent() const;
  bool isFirst() const;
  double animationValue() const { return animation_ ? animation_->value() : 1.0; }
  AnimationController* animation() const { return animation_.get(); }
  std::uint64_t id() const { return id_; }

  // The pre-pop hooks: maybePop asks each; one answering false keeps the route.
  using WillPop = std::function<Future<bool>()>;
  std::uint64_t addWillPop(WillPop hook);
  void removeWillPop(std::uint64_t id);
  bool hasWillPop() const { return !willPop_.empty(); }
  Future<bool> willPop();

  Future<std::any> popped();

 private:
  friend class NavigatorState;
  void complete(std::any result);

  NavigatorState* navigator_ = nullptr;
  std::unique_ptr<AnimationController> animation_;
  Completer<std::any> result_;
  std::vector<std::pair<std::uint64_t, WillPop>> willPop_;
  std::uint64_t nextHook_ = 1;
  std::uint64_t id_ = 0;
  bool popped_ = false;
};

using RouteRef = std::shared_ptr<Route>;
using RoutePredicate = std::function<bool(const Route&)>;

namespace RoutePredicates {
RoutePredicate withName(std::string name);
RoutePredicate isFirst();
RoutePredicate none();
}  // namespace RoutePredicates

using RouteBuilder = std::function<ViewRef(BuildContext&)>;

// A route with a builder; the base of pages, dialogs and sheets. `ModalRoute::of(context)`
// is the route a view sits in.
class ModalRoute : public Route {
 public:
  explicit ModalRoute(RouteBuilder builder) : builder_(std::move(builder)) {}
  ViewRef buildPage(BuildContext& context) override { return builder_(context); }
  static Route* of(BuildContext& context);

 private:
  RouteBuilder builder_;
};

struct PageRouteOptions {
  RouteBuilder builder{};
  PageTransition transition = PageTransition::slideFromRight();
  RouteSettings settings{};
  // Comes up from the bottom with a close button instead of a back arrow.
  bool fullscreenDialog = false;
};

class PageRoute : public ModalRoute {
 public:
  explicit PageRoute(PageRouteOptions options);
  PageTransition transition() const override { return transition_; }
  bool fullscreenDialog() const { return fullscreenDialog_; }

 private:
  PageTransition transition_;
  bool fullscreenDialog_;
};

RouteRef makePageRoute(PageRouteOptions options);

}  // namespace engine
