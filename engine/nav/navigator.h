#pragma once

#include <any>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/nav/navigator_observer.h"
#include "engine/nav/route.h"
#include "engine/views/global_key.h"
#include "engine/views/stateful_view.h"

namespace engine {

struct NavigatorOptions {
  Key key{};  // usually a GlobalKey<NavigatorState>
  ViewRef home{};
  RouteSettings homeSettings{.name = "/"};
  std::vector<NavigatorObserver*> observers{};
  // Makes the route for pushNamed; none (or a null route) makes pushNamed fail.
  std::function<RouteRef(const RouteSettings&)> onGenerateRoute{};
};

// A stack of routes. Its state (Navigator::of(context), or the global key) pushes and pops.
class Navigator final : public StatefulView, public NavigatorOptions {
 public:
  explicit Navigator(NavigatorOptions options) : NavigatorOptions(std::move(options)) { View::key = NavigatorOptions::key; }
  std::unique_ptr<StateBase> createState() const override;

  // The nearest navigator (or the outermost one); throws when there is none.
  static NavigatorState& of(BuildContext& context, bool rootNavigator = false);
  static NavigatorState* maybeOf(BuildContext& context, bool rootNavigator = false);
};

class NavigatorState final : public State<Navigator> {
 public:
  // Completes with the result the route is popped with (empty when popped without one).
  Future<std::any> push(RouteRef route);
  template <class T>
  Future<std::optional<T>> push(RouteRef route) {
    return resultAs<T>(push(std::move(route)));
  }
  Future<std::any> pushNamed(std::string name, std::any arguments = {});

  // Replaces the top route (which completes with `result`) by `route`.
  Future<std::any> pushReplacement(RouteRef route, std::any result = {});
  // Removes routes from the top until `keep` holds for the top one, then pushes `route`.
  // With RoutePredicates::none() the stack is left with `route` alone.
  Future<std::any> pushAndRemoveUntil(RouteRef route, const RoutePredicate& keep);
  Future<std::any> clearStackAndPush(RouteRef route) { return pushAndRemoveUntil(std::move(route), RoutePredicates::none()); }

  // Pops the top route with `result`; false when it is the only one (nothing is popped).
  bool pop(std::any result = {});
  template <class T>
    requires(!std::is_same_v<std::decay_t<T>, std::any>)
  bool pop(T result) {
    if constexpr (std::is_convertible_v<T, std::string> && !std::is_same_v<std::decay_t<T>, std::string>)
      return pop(std::any(std::string(result)));
    else
      return pop(std::any(std::move(result)));
  }
  void popUntil(const RoutePredicate& predicate);
  bool canPop() const;
  // Asks the top route's pre-pop hooks; pops when none refuses and it is not the only route.
  // True when it popped.
  Future<bool> maybePop(std::any result = {});
  // Takes `route` out wherever it is in the stack (completing it with nothing).
  void removeRoute(Route& route);

  const Route* currentRoute() const;
  const Route* firstRoute() const;
  // The routes in the stack, bottom first.
  std::vector<Route*> routes() const;

  void initState() override;
  void dispose() override;
  ViewRef build(BuildContext& context) override;

 private:
  template <class T>
  static Future<std::optional<T>> resultAs(Future<std::any> future) {
    std::any result = co_await std::move(future);
    if (!result.has_value()) co_return std::nullopt;
    if (auto* value = std::any_cast<T>(&result)) co_return std::move(*value);
    throw std::logic_error("a route was popped with a result of another type than its pusher expected");
  }

  struct Entry {
    RouteRef route;
    bool exiting = false;
  };

  void install(const RouteRef& route, bool animate);
  void finishExit(Route& route);
  void dropEntry(Route& route);
  Route* topActive() const;
  std::vector<Entry>::iterator find(const Route& route);
  Future<bool> maybePopImpl(std::any result);

  std::vector<Entry> entries_;
  std::uint64_t nextRouteId_ = 1;
};

}  // namespace engine
