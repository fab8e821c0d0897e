/*
 * Holds the walk feature's three pages: the entry, the recording page and the list of past walks.
 * The recording page combines two sources: time and the recording flag come from the WalkRecording
 * singleton, steps from the step stream through a baseline kept in the state. Ending a walk sends
 * both to PedometerBloc, which also supplies the list of walks. Because the singleton outlives the
 * page, the page must set its tick callback on opening and clear it on closing.
 */
#include "app/screens/pedometer/pedometer_screens.h"

#include <chrono>

#include "app/blocs/pedometer/pedometer_bloc.h"
#include "app/helpers/logging.h"
#include "app/helpers/page_route.h"
#include "app/helpers/ui_helper_dialogs.h"
#include "app/screens/pedometer/walk_recording.h"
#include "app/screens/pedometer/walk_views.h"
#include "app/ui/custom_scaffold.h"
#include "app/ui/state_views.h"
#include "engine/views/bloc_builder.h"
#include "engine/widgets/widgets.h"

using namespace engine;

namespace app {

namespace {

constexpr double messageBarHeight = 48;  // a one-line snack bar

class RecordingWalkState final : public State<RecordingWalkScreen> {
 public:
  void initState() override {
    // No activity permission to ask for on this desktop.
    initPlatformState();
    // The empty setState just asks for a redraw; build() reads the new elapsed time from
    // WalkRecording itself.
    WalkRecording::instance().setOnTick(guarded([this] { setState([] {}); }));
    context().read<PedometerBloc>().add(SetPedometerIdle{});
  }

  // Clears the callback but does not stop the walk: the ticker runs on and the time is still there
  // when the page opens again. Left in place, the callback would keep pointing at a page that is
  // gone.
  void dispose() override { WalkRecording::instance().setOnTick({}); }

  ViewRef build(BuildContext&) override {
    auto& walk = WalkRecording::instance();
    // Readings arrive between walks too and move walkSteps_, so "0" is shown whenever no walk is
    // running.
    const std::string steps = walk.isRecording() ? std::to_string(walkSteps_) : "0";
    ViewRef button = BlocConsumer<PedometerBloc>(
        {.listener = [](BuildContext& context, const PedometerState& state) {
           // A walk the back-end did not take is gone: the student is told so.
           if (const auto* error = std::get_if<PedometerDataError>(&state)) UIHelper::showMessage(context, error->message);
         },
         .builder = [this](BuildContext&, const PedometerState&) -> ViewRef {
           const bool recording = WalkRecording::instance().isRecording();
           return StartButton(recording ? "End" : "Start", guarded([this] {
                                // Asks again at the press instead of using the captured label
                                // value, so the action fits the recording's state at that moment.
                                if (WalkRecording::instance().isRecording())
                                  stopTimer();
                                else
                                  startTimer();
                              }));
         }});
    return walkGradientPage(Column(
        {.children = {GoBackButon(),
                      SizedBox({.height = 10}),
                      RichText(TextSpan{.children = {
                                   TextSpan{.text = steps, .style = TextStyle{.color = Colors::white, .fontSize = 56, .fontWeight = FontWeight::bold}},
                                   TextSpan{.text = " Footsteps", .style = TextStyle{.color = Colors::white, .fontSize = 20}},
                               }}),
                      Expanded({.child = walkPicture()}),
                      TimerWidget(timerText(walk.elapsed())),
                      SizedBox({.height = 20}),
                      button,
                      // Room under the button for the transient message ("Start Walking"), which
                      // would otherwise cover End just when the student may want it.
                      SizedBox({.height = 20 + messageBarHeight})}}));
  }

 private:
  void initPlatformState() {
    steps_ = stepCountStream().listen(guarded([this](const int& count) { onStepCount(count); }),
                                      guarded([this](std::exception_ptr) { setState([] {}); }));
  }

  // Turns the source's running total into the steps of this walk. The first reading after a reset
  // becomes the baseline: readings 5000, 5004 and 5010 give 0, 4 and 10 steps.
  void onStepCount(int cumulative) {
    setState([&] {
      if (baseline_ == 0) baseline_ = cumulative;
      walkSteps_ = cumulative - baseline_;
    });
  }

  // Clearing the baseline makes the next reading the zero point of the new walk, so steps taken
  // before Start are not counted.
  void startTimer() {
    setState([&] {
      baseline_ = 0;
      walkSteps_ = 0;
    });
    UIHelper::showMessage(context(), "Start Walking");
    WalkRecording::instance().start();
    context().read<PedometerBloc>().add(StartPedometerRecording{});
  }

  // stop() hands back the elapsed time and zeroes it, so its result must be kept here. The event
  // is built before walkSteps_ is cleared; the other way round each walk would be posted with 0
  // steps. A walk of 160 steps in 125 seconds is sent as "160" and "125".
  void stopTimer() {
    const auto walked = WalkRecording::instance().stop();
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(walked).count();
    setState([] {});
    context().read<PedometerBloc>().add(PostPedometerWalkData{std::to_string(walkSteps_), std::to_string(seconds)});
    setState([&] {
      walkSteps_ = 0;
      baseline_ = 0;
    });
  }

  StreamSubscription steps_;
  int baseline_ = 0;  // 0: not set yet
  int walkSteps_ = 0;
};

class YourWalksState final : public State<YourWalksScreen> {
 public:
  ViewRef build(BuildContext& context) override {
    // Asked for in build(), so each rebuild of the page loads the walks again. The replies are
    // handled by the BlocBuilder below, which redraws the list and not the page around it.
    context.read<PedometerBloc>().add(LoadPedometerData{});
    ViewRef list = BlocBuilder<PedometerBloc>([](BuildContext&, const PedometerState& state) -> ViewRef {
      if (std::holds_alternative<PedometerDataLoading>(state)) return Loading();
      if (const auto* loaded = std::get_if<PedometerDataLoaded>(&state)) {
        Views tiles;
        for (const auto& walk : loaded->walks) tiles.push_back(YourWalksTile(walk));
        return ListView(std::move(tiles));
      }
      if (std::holds_alternative<PedometerNoData>(state)) return NoData({.message = "No walk data "});
      if (const auto* error = std::get_if<PedometerDataError>(&state))
        return Center(Text(error->message, {.textAlign = TextAlign::center}));
      // Whatever state none of the tests above matched ends here.
      return Offline();
    });
    // The heading is the page frame's title, over the list.
    return CustomScaffold({.body = Padding({.padding = EdgeInsets::all(16), .child = list}),
                           .backgroundColor = Colors::white,
                           .title = "Your Walks"});
  }
};

}  // namespace

ViewRef PedometerScreen::build(BuildContext&) const {
  ViewRef panel = Container(
      {.padding = EdgeInsets::all(20),
       .decoration = BoxDecoration{.color = Colors::white, .borderRadius = BorderRadius{.topLeft = 28, .topRight = 28}},
       .child = Builder([](BuildContext& context) -> ViewRef {
         return Column({.mainAxisSize = MainAxisSize::min,
                        .children = {Text("Step Tracker", {.style = TextStyle{.fontSize = 22, .fontWeight = FontWeight::bold}}),
                                     SizedBox({.height = 16}),
                                     ViewWalksCard([&context] { moveTo(context, std::make_shared<YourWalksScreen>()); }),
                                     SizedBox({.height = 16}),
                                     StartWalkButton([&context] { moveTo(context, std::make_shared<RecordingWalkScreen>()); })}});
       })});
  return walkGradientPage(Column({.children = {GoBackButon(), Expanded({.child = walkPicture()}), panel}}));
}

std::unique_ptr<StateBase> RecordingWalkScreen::createState() const { return std::make_unique<RecordingWalkState>(); }

std::unique_ptr<StateBase> YourWalksScreen::createState() const { return std::make_unique<YourWalksState>(); }

}  // namespace app
