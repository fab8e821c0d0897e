#include "app/blocs/hand_raise/hand_raise_bloc.h"
#include "app/blocs/on_player_controls/on_player_controls_bloc.h"
#include "app/blocs/pdf_on_player/pdf_on_player_bloc.h"
#include "app/blocs/recorded_player/recorded_player_bloc.h"
#include "app/blocs/video_timestamp/video_timestamp_bloc.h"
#include "app/blocs/webinar/webinar_bloc.h"
#include "app/blocs/zoom/zoom_bloc.h"
#include "app/mirelo_providers_impl.h"

namespace app {

// The players' app-wide blocs: recorded videos, their notes and timestamps, the live class's raised
// hand, the webinar's stream check and the meetings' (inert) bloc.
template engine::ViewRef appWide<RecordedPlayerBloc>(NetworkHelper);
template engine::ViewRef appWide<HandRaiseBloc>();
template engine::ViewRef appWide<WebinarBloc>(NetworkHelper);
template engine::ViewRef appWide<ZoomBloc>(NetworkHelper);
template engine::ViewRef appWide<PdfOnPlayerBloc>();
template engine::ViewRef appWide<VideoTimestampBloc>(NetworkHelper);
template engine::ViewRef appWide<OnPlayerControlsBloc>();

}  // namespace app
