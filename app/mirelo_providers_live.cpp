#include "app/blocs/workshop/workshop_bloc.h"
#include "app/blocs/workshop_session/workshop_session_bloc.h"
#include "app/mirelo_providers_impl.h"

namespace app {

// The live classes' app-wide blocs: workshops and their sessions.
template engine::ViewRef appWide<WorkshopBloc>(NetworkHelper);
template engine::ViewRef appWide<WorkShopSessionBloc>(NetworkHelper);

}  // namespace app
