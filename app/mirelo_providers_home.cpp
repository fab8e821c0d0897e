/*
 * Instantiates the providers that appWideProviders asks for by name for the home screen's blocs.
 * Two are built without arguments, the others with the root NetworkHelper.
 */
#include "app/blocs/dashboard/dashboard_bloc.h"
#include "app/blocs/featured_classes/featured_classes_bloc.h"
#include "app/blocs/instructors/instructors_bloc.h"
#include "app/blocs/pedometer/pedometer_bloc.h"
#include "app/blocs/quick_links/quick_links_bloc.h"
#include "app/blocs/rembrovi_dashboard/rembrovi_dashboard_bloc.h"
#include "app/blocs/secondary_home/secondary_home_bloc.h"
#include "app/blocs/stocks/stocks_bloc.h"
#include "app/mirelo_providers_impl.h"

namespace app {

// The home screen's app-wide blocs.
template engine::ViewRef appWide<DashboardBloc>(NetworkHelper);
template engine::ViewRef appWide<FeaturedClassesBloc>(NetworkHelper);
template engine::ViewRef appWide<QuickLinksBloc>(NetworkHelper);
// No handle is passed, matching the appWide<PedometerBloc>() call; changing the constructor to
// need one means changing both places.
template engine::ViewRef appWide<PedometerBloc>();
template engine::ViewRef appWide<StocksBloc>(NetworkHelper);
template engine::ViewRef appWide<SecondaryHomeBloc>();
template engine::ViewRef appWide<InstructorsBloc>(NetworkHelper);
template engine::ViewRef appWide<RembroviDashboardBloc>(NetworkHelper);

}  // namespace app
