#pragma once

#include <functional>
#include <string>

#include "app/api/network_helper.h"
#include "engine/nav/route_observer.h"
#include "engine/views/stateful_view.h"

namespace app {

// The one app-wide route observer (modal routes: pages, dialogs and sheets). Screens that want
// to know when a route above them comes and goes subscribe with their own route.
engine::RouteObserver<engine::ModalRoute>& routeObserver();

// The root view `mainCommon` runs: the app-wide blocs above everything (each made on its first
// lookup and kept for the run, the API ones given this NetworkHelper), the phone-or-tablet
// wrapper and the application with the splash as its first page.
class Mirelo final : public engine::StatefulView {
 public:
  // `home` replaces the splash as the first page (tests open the app on a given screen).
  explicit Mirelo(NetworkHelper networkHelper, engine::ViewRef home = {}) : networkHelper(networkHelper), home(std::move(home)) {}
  NetworkHelper networkHelper;
  engine::ViewRef home;
  std::unique_ptr<engine::StateBase> createState() const override;

  // Told the type name of each app-wide bloc as it is made (tests watch laziness through it).
  using BlocCreated = std::function<void(const std::string& typeName)>;
  static void setBlocCreatedHookForTesting(BlocCreated hook);
};

// The text scale of the screen type the window's size gives: 1.0 for a phone, 1.25 for a tablet.
double textScaleForWindow(double width, double height);

}  // namespace app
