#pragma once

#include <array>
#include <optional>

#include "app/api/network_helper.h"
#include "app/blocs/dashboard/dashboard_event.h"
#include "app/blocs/dashboard/dashboard_state.h"
#include "engine/bloc/bloc.h"
#include "engine/views/bloc_builder.h"
#include "engine/views/provider.h"

namespace app {

// The app-wide bloc behind the home dashboard: its loads, the fan-out from the remote
// configuration, the bought courses' push topics and the app-category check. Its states are
// signals of different kinds; it keeps the latest of each kind, so a view made later (a rebuilt
// carousel, the tiles row) starts from what was last said to it.
class DashboardBloc : public engine::Bloc<DashboardEvent, DashboardState> {
 public:
  explicit DashboardBloc(NetworkHelper network);

  // The latest state of kind K emitted so far, or null.
  template <class K>
  const K* latestOf() const {
    const auto& state = latest_[index<K>()];
    return state ? std::get_if<K>(&*state) : nullptr;
  }

 protected:
  void onChange(const DashboardState& current, const DashboardState& next) override;

 private:
  template <class K, std::size_t I = 0>
  static constexpr std::size_t index() {
    if constexpr (std::is_same_v<K, std::variant_alternative_t<I, DashboardState>>)
      return I;
    else
      return index<K, I + 1>();
  }

  engine::Future<void> loadSliderData(LoadSliderData event, engine::Emitter<DashboardState>& emit);
  engine::Future<void> loadConfiguration(LoadConfiguration event, engine::Emitter<DashboardState>& emit);
  engine::Future<void> loadSocialMediaData(LoadSocialMediaData event, engine::Emitter<DashboardState>& emit);
  engine::Future<void> subscribeMyCoursesNotifications();
  engine::Future<void> checkAppCategory(engine::Emitter<DashboardState>& emit);

  NetworkHelper network_;
  std::array<std::optional<DashboardState>, std::variant_size_v<DashboardState>> latest_;
};

}  // namespace app

ENGINE_BLOC_EXTERN(app::DashboardEvent, app::DashboardState);
ENGINE_BLOC_PROVIDER_EXTERN(app::DashboardBloc);
ENGINE_BLOC_VIEWS_EXTERN(app::DashboardBloc);
