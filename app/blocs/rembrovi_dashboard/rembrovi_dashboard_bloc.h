#pragma once

#include <vector>

#include "app/api/network_helper.h"
#include "app/blocs/rembrovi_dashboard/rembrovi_dashboard_event.h"
#include "app/blocs/rembrovi_dashboard/rembrovi_dashboard_state.h"
#include "engine/bloc/bloc.h"
#include "engine/views/bloc_builder.h"
#include "engine/views/provider.h"

namespace app {

// The creator edition's video series: the device's copy at once, then the back-end's list,
// each in the order of kinds. App-wide; no screen of this edition uses it.
class RembroviDashboardBloc : public engine::Bloc<RembroviDashboardEvent, RembroviDashboardState> {
 public:
  explicit RembroviDashboardBloc(NetworkHelper network);

  // "exclusive vlogs", "daily vlogs", "popular vlogs", then every other name; the sort is stable.
  static std::vector<models::AllCourseData> _filteredList(std::vector<models::AllCourseData> courses);

 private:
  engine::Future<void> _loadDashboard(engine::Emitter<RembroviDashboardState>& emit);

  NetworkHelper network_;
};

}  // namespace app

ENGINE_BLOC_EXTERN(app::RembroviDashboardEvent, app::RembroviDashboardState);
ENGINE_BLOC_PROVIDER_EXTERN(app::RembroviDashboardBloc);
ENGINE_BLOC_VIEWS_EXTERN(app::RembroviDashboardBloc);
