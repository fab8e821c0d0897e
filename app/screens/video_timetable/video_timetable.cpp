#include "app/screens/video_timetable/video_timetable.h"

#include "app/blocs/timetable_video/timetable_video_bloc.h"
#include "app/helpers/style_helper.h"
#include "app/models/catalogue/carried_value.h"
#include "app/ui/custom_scaffold.h"
#include "app/ui/state_views.h"
#include "engine/views/bloc_builder.h"
#include "engine/widgets/widgets.h"

using namespace engine;

namespace app {

namespace {

ViewRef timetableBody(const TimetableVideoState& state) {
  if (std::holds_alternative<VideoTimetableLoading>(state)) return std::make_shared<Loading>();
  if (const auto* loaded = std::get_if<VideoTimetableLoaded>(&state)) {
    Views cards;
    // A live class's status arrives as 1 or "1".
    for (const auto& live : loaded->list) cards.push_back(StyleHelper::getLiveUpcommingCard(live, models::textForm(live.liveStatus) == "1"));
    return ListView(std::move(cards), {.key = ValueKey<std::string>("video-timetable"), .padding = EdgeInsets::all(10)});
  }
  if (std::holds_alternative<VideoTimetableNoData>(state)) return std::make_shared<NoData>(NoDataOptions{.message = "No data"});
  if (const auto* error = std::get_if<VideoTimetableError>(&state)) return Center(Text(error->message, {.textAlign = TextAlign::center}));
  return std::make_shared<Offline>();
}

class VideoTimetableState final : public State<VideoTimetable> {
 public:
  // Asked again each time the screen is built from outside (opened, or its page rebuilt by the
  // shell), not on the engine's own redraws of it, which would ask on every frame it changes.
  void initState() override { load(); }
  void didUpdateView(const VideoTimetable&) override { load(); }

  ViewRef build(BuildContext&) override {
    return std::make_shared<CustomScaffold>(CustomScaffoldOptions{
        .body = BlocBuilder<TimetableVideoBloc>([](BuildContext&, const TimetableVideoState& state) { return timetableBody(state); }),
        .showAppBar = view().showAppBar,
        .showDrawer = false,
        .backgroundColor = Colors::white,
        .title = view().showAppBar ? view().title : std::string()});
  }

 private:
  void load() { context().read<TimetableVideoBloc>().add(LoadVideoTimetable{"1"}); }
};

}  // namespace

std::unique_ptr<StateBase> VideoTimetable::createState() const { return std::make_unique<VideoTimetableState>(); }

}  // namespace app
