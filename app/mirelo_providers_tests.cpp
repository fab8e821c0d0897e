#include "app/blocs/live_test_titles/live_test_titles_bloc.h"
#include "app/blocs/test_title/test_title_bloc.h"
#include "app/mirelo_providers_impl.h"

namespace app {

// The test series' app-wide blocs.
template engine::ViewRef appWide<TestTitleBloc>(NetworkHelper);
template engine::ViewRef appWide<LiveTestTitlesBloc>(NetworkHelper);

}  // namespace app
