/*
 * Requests a video's labelled points and lists them as rows that can be tapped. initState adds the
 * fetch event to VideoTimestampBloc, build follows the states that the bloc emits, and a tap
 * passes the row's point to onSeek.
 */
#include "app/ui/video_player/video_timestamp.h"

#include "app/blocs/video_timestamp/video_timestamp_bloc.h"
#include "app/helpers/duration_format.h"
#include "engine/views/bloc_builder.h"
#include "engine/widgets/widgets.h"

using namespace engine;

namespace app {

namespace {

// Text that doesn't start with a number, or is out of range, gives 0 instead of an exception
// during the build. Parsing stops at the first character that doesn't fit, so "90.5" gives 90.
std::int64_t seconds(const std::string& text) {
  try {
    return std::stoll(text);
  } catch (const std::exception&) {
    return 0;
  }
}

class VideoTimestampViewState final : public State<VideoTimestamp> {
 public:
  void initState() override {
    context().read<VideoTimestampBloc>().add(FetchVideoTimestampEvent{
        .itemId = view().courseId, .videoId = view().videoId, .itemType = view().isFolderWise ? "10" : "1"});
  }

  ViewRef build(BuildContext&) override {
    // Copied so that the builder needn't capture `this`.
    auto onSeek = view().onSeek;
    return BlocBuilder<VideoTimestampBloc>([onSeek](BuildContext&, const VideoTimestampState& state) -> ViewRef {
      // get_if gives null for any other state, so those and an empty list both draw nothing.
      const auto* loaded = std::get_if<VideoTimestampLoaded>(&state);
      if (!loaded || loaded->list.empty()) return SizedBox::shrink();
      Views rows{Padding({.padding = EdgeInsets::symmetric(12, 8), .child = Text("Transcripts", {.style = TextStyle{.fontSize = 16}})}),
                 Divider({.color = Colors::grey})};
      for (const auto& point : loaded->list)
        rows.push_back(GestureDetector(
            {.onTap = [onSeek, point] {
               // Calling an empty std::function would throw, hence the test. The point is captured
               // by copy because the handler runs after the loop, when the list may have been
               // replaced.
               if (onSeek) onSeek(point);
             },
             .child = Padding({.padding = EdgeInsets::symmetric(12, 6),
                               .child = Row({.children = {Icon(Icons::playArrow, {.size = 18}), SizedBox({.width = 8}),
                                                          Text(UIHelper::formatDuration(seconds(point.fromTime))),
                                                          SizedBox({.width = 8}),
                                                          Expanded({.child = Text(point.title, {.maxLines = 1})})}})})}));
      return Column({.crossAxisAlignment = CrossAxisAlignment::start, .mainAxisSize = MainAxisSize::min, .children = std::move(rows)});
    });
  }
};

}  // namespace

std::unique_ptr<StateBase> VideoTimestamp::createState() const { return std::make_unique<VideoTimestampViewState>(); }

}  // namespace app
