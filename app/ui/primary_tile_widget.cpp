/*
 * Holds a place on the dashboard that draws as an empty box whatever the bloc's state, and is
 * wired to rebuild on one kind of state.
 */
#include "app/ui/primary_tile_widget.h"

#include "app/blocs/dashboard/dashboard_bloc.h"
#include "engine/views/bloc_builder.h"
#include "engine/widgets/widgets.h"

using namespace engine;

namespace app {

ViewRef MainTilesOnDashboardWidget::build(BuildContext&) const {
  // Rebuilt only by the main-tiles signal; this edition's `mainTilesConfiguration` is empty.
  return BlocBuilder<DashboardBloc>([](BuildContext&, const DashboardState&) -> ViewRef { return SizedBox::shrink(); },
                                    {.buildWhen = [](const DashboardState&, const DashboardState& next) {
                                      // The previous state is ignored, so two updates in a row
                                      // both pass.
                                      return std::holds_alternative<PrimaryTileDataUpdated>(next);
                                    }});
}

}  // namespace app
