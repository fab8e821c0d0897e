/*
 * Shows the video answer to a matched question and reports how long it was open.
 * ViewVideoAnswerState follows ViewAnswerBloc: its builder picks the page for the state and its
 * listener shows a message on an error. A loaded answer goes to DoubtnutVideoWidget, whose state
 * starts a stopwatch and gives the player a close callback that ends in report. Nothing here
 * requests the answer, so LoadAnswer must be sent before this page opens.
 */
#include "app/screens/instant_doubts/view_video_answer.h"

#include "app/api/network_helper.h"
#include "app/blocs/view_answers/view_answer_bloc.h"
#include "app/helpers/ui_helper_dialogs.h"
#include "app/models/json.h"
#include "app/screens/video_player/general_video_player.h"
#include "app/ui/custom_scaffold.h"
#include "app/ui/state_views.h"
#include "engine/core/timer.h"
#include "engine/views/bloc_builder.h"
#include "engine/widgets/widgets.h"

using namespace engine;

namespace app {

namespace {

using std::chrono::duration_cast;
using std::chrono::milliseconds;

ViewRef subjectChapterLine(const std::string& label, const std::string& value) {
  return Padding({.padding = EdgeInsets::symmetric(16, 4),
                  .child = RichText(TextSpan{.children = {TextSpan{.text = label + " - ",
                                                                    .style = TextStyle{.color = Color(0xFF757575), .fontSize = 15,
                                                                                       .fontWeight = FontWeight::bold}},
                                                           TextSpan{.text = value, .style = TextStyle{.color = Colors::black, .fontSize = 15}}}})});
}

// One view report: how long the answer was open and where the player stood ("3" for nowhere).
void report(const std::string& viewId, const Stopwatch& engagement, std::optional<Duration> position) {
  // The stopwatch is read but not stopped, so a later report from the same widget carries a longer
  // time. After 12.5 seconds this gives 12500.
  const auto engaged = duration_cast<milliseconds>(engagement.elapsed()).count();
  // A position of zero is sent as "0" and so stays distinct from no position; 4.2 seconds becomes
  // "4200".
  const std::string videoTime = position ? std::to_string(duration_cast<milliseconds>(*position).count()) : "3";
  // Both times travel as strings of whole milliseconds, not as JSON numbers.
  models::Json body = {{"view_id", viewId}, {"engage_time", std::to_string(engaged)}, {"video_time", videoTime}};
  // Nothing waits for the report and its outcome is dropped, so a failed one does not disturb the
  // student.
  NetworkHelper().postUpdateView(std::move(body)).ignore();
}

class DoubtnutVideoWidgetState final : public State<DoubtnutVideoWidget> {
 public:
  // Counting starts when the widget appears, so the time includes loading and pauses, not just
  // playback.
  void initState() override { engagement_->start(); }

  ViewRef build(BuildContext&) override {
    // The player reports as it goes, which may be after this state: it holds what it needs.
    return std::make_shared<GeneralVideoPlayer>(GeneralVideoPlayerOptions{
        .url = view().url,
        .showAppBar = false,
        .autoPlay = true,
        .onClose = [viewId = view().viewId, engagement = engagement_](std::optional<Duration> position) {
          report(viewId, *engagement, position);
        }});
  }

 private:
  // Shared with the close callback: the callback reads this same running stopwatch, and keeps it
  // alive if the state goes first.
  std::shared_ptr<Stopwatch> engagement_ = std::make_shared<Stopwatch>();
};

// One text for both places that can notice the error, initState and the listener.
constexpr const char* kNoAnswer = "Answer not found";

class ViewVideoAnswerState final : public State<ViewVideoAnswer> {
 public:
  // The message is put off until the frame is done, as the page is still being set up while this
  // runs.
  void initState() override {
    // The row asked just before opening this page: a quick refusal may be in before the
    // listener below is there to hear it.
    if (std::holds_alternative<ViewAnswerError>(context().read<ViewAnswerBloc>().state()))
      addPostFrameCallback([this] { UIHelper::showMessage(context(), kNoAnswer); });
  }

  ViewRef build(BuildContext&) override {
    // The message is shown from the listener because a builder may run again for the same state,
    // which would repeat it.
    auto onState = [](BuildContext& context, const ViewAnswerState& state) {
      if (std::holds_alternative<ViewAnswerError>(state)) UIHelper::showMessage(context, kNoAnswer);
    };
    auto show = [](BuildContext&, const ViewAnswerState& state) -> ViewRef {
      if (std::holds_alternative<ViewAnswerLoading>(state)) return Scaffold({.body = Loading(), .backgroundColor = Colors::white});
      const auto* loaded = std::get_if<ViewAnswerLoaded>(&state);
      // Everything that is neither loading nor loaded lands here, so an error shows this page as
      // well as the message.
      if (!loaded) return Scaffold({.body = Offline()});
      const auto& answer = loaded->answer;
      // The player sits in a box of fixed height 250, which keeps the lines below it in place
      // whatever the video's shape.
      ViewRef content = Column({.crossAxisAlignment = CrossAxisAlignment::stretch,
                                .children = {SizedBox({.height = 250,
                                                       .child = std::make_shared<DoubtnutVideoWidget>(answer.videoAddress(), answer.viewId)}),
                                             Padding({.padding = EdgeInsets::only(0, 4, 16, 8),
                                                      .child = Align({.alignment = Alignments::centerRight,
                                                                      .child = Text("Powered by doubtnut",
                                                                                    {.style = TextStyle{.color = Color(0xFF757575), .fontSize = 11}})})}),
                                             subjectChapterLine("Subject", answer.subject),
                                             subjectChapterLine("Chapter", answer.chapter)}});
      return CustomScaffold({.body = content, .showDrawer = false, .backgroundColor = Colors::white});
    };
    return BlocConsumer<ViewAnswerBloc>({.listener = onState, .builder = show});
  }
};

}  // namespace

// The state classes are private to this file, so the engine gets them only through these two
// functions.
std::unique_ptr<StateBase> DoubtnutVideoWidget::createState() const { return std::make_unique<DoubtnutVideoWidgetState>(); }
std::unique_ptr<StateBase> ViewVideoAnswer::createState() const { return std::make_unique<ViewVideoAnswerState>(); }

}  // namespace app
