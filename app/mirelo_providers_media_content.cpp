#include "app/blocs/audio/audio_bloc.h"
#include "app/blocs/bonus_episodes/bonus_episodes_cubit.h"
#include "app/blocs/timetable_video/timetable_video_bloc.h"
#include "app/blocs/video_shorts/video_shorts_bloc.h"
#include "app/mirelo_providers_impl.h"

namespace app {

// The app-wide blocs of listening and watching outside the courses.
template engine::ViewRef appWide<TimetableVideoBloc>(NetworkHelper);
template engine::ViewRef appWide<AudioBloc>(NetworkHelper);
template engine::ViewRef appWide<VideoShortsBloc>();
template engine::ViewRef appWide<BonusEpisodesCubit>();

}  // namespace app
