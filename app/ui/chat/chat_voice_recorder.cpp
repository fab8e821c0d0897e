/*
 * Records one voice message at a time and hands its file to the view's callbacks. The state is
 * closed, held or locked: gestures on the microphone open a recording, and letting go, sliding or
 * the buttons end or lock it. Finishing, cancelling and a failed start all go back to closed
 * before a callback is told. The recorder is created at the first start and reused until the view
 * is disposed.
 */
#include "app/ui/chat/chat_voice_recorder.h"

#include <chrono>

#include "app/firebase/firebase_support.h"
#include "app/helpers/error_text.h"
#include "app/helpers/ui_helper_dialogs.h"
#include "app/ui/material_icon.h"
#include "engine/media/audio_recorder.h"
#include "engine/views/theme.h"
#include "engine/widgets/widgets.h"
#include "platform/paths/app_paths.h"

using namespace engine;

namespace app {

namespace {

using media::AudioRecorder;

// How far a held microphone is slid to cancel (left) or to lock (up), in logical pixels.
constexpr double kCancelSlide = 80;
constexpr double kLockSlide = 60;

// A held recording ends when the drag ends; a locked one ends only through its buttons.
enum class Recording { closed, held, locked };

class ChatVoiceRecorderState final : public State<ChatVoiceRecorder> {
 public:
  void dispose() override {
    // Leaving the screen in the middle of a recording discards it, and no callback is told.
    if (recorder_ && recording_ != Recording::closed) recorder_->cancel().ignore();
    if (recorder_) recorder_->dispose().ignore();
  }

  ViewRef build(BuildContext& context) override {
    // A long press and a drag can come from the same touch, so each start checks that nothing is
    // being recorded yet. The end of a drag finishes only a held recording: after a lock it goes
    // on, and after a slide to cancel the lifted finger sends nothing.
    GestureOptions gestures{.onTap = [this] { if (recording_ == Recording::closed) start(Recording::locked); },
                            .onLongPress = [this] { if (recording_ == Recording::closed) start(Recording::held); },
                            .onPanStart = [this](const DragDetails&) { if (recording_ == Recording::closed) start(Recording::held); },
                            .onPanUpdate = [this](const DragDetails& drag) { slid(drag.totalDelta); },
                            .onPanEnd = [this](const DragDetails&) { if (recording_ == Recording::held) finish(); }};
    ViewRef mic = Container({.width = 44, .height = 44,
                             .decoration = BoxDecoration{.color = recording_ == Recording::closed ? Color(0xFF263238) : Colors::red,
                                                         .shape = BoxShape::circle},
                             .child = Center({.child = Icon(materialIcon("mic"), {.size = 24, .color = Colors::white})})});
    if (recording_ == Recording::closed) {
      gestures.child = mic;
      return GestureDetector(std::move(gestures));
    }
    // The gestures now cover the whole row, not just the microphone.
    gestures.child = Row({.children = {Expanded({.child = Text(" Slide to Cancel >", {.style = TextStyle{.color = Colors::grey}})}), mic}});
    Views row{TextButton({.onPressed = [this] { cancel(); }, .child = Text("Cancel")}), Expanded({.child = GestureDetector(std::move(gestures))})};
    if (recording_ == Recording::locked)
      row.push_back(IconButton({.onPressed = [this] { finish(); }, .tooltip = "Send voice message", .child = Icon(materialIcon("send"))}));
    return SizedBox({.width = MediaQuery::of(context).size.width * 0.9, .child = Row({.children = std::move(row)})});
  }

 private:
  void start(Recording how) {
    if (!recorder_) recorder_ = AudioRecorder::create();
    // The time in milliseconds gives each recording its own file name.
    const std::string file =
        (platform::paths::cacheDir() / ("voice-" + std::to_string(firebase_support::nowMs()) + ".m4a")).string();
    // The row opens before the recorder has answered; if the start fails, the handler below closes
    // it again.
    setState([&] { recording_ = how; });
    if (view().onStart) view().onStart();
    recorder_->start({}, file).then([] {}, guarded([this](std::exception_ptr error) {
      // No microphone: the recording ends as a cancel, and the student learns why.
      close();
      if (view().onCancel) view().onCancel();
      if (mounted()) UIHelper::showMessage(context(), errorText(error));
    }));
  }

  // The distance is counted from the start of the drag. Left is tested first, so a slide of 90
  // left and 70 up cancels instead of locking. Once locked or closed, further movement changes
  // nothing.
  void slid(Offset moved) {
    if (recording_ != Recording::held) return;
    if (moved.dx <= -kCancelSlide) cancel();
    else if (moved.dy <= -kLockSlide) setState([&] { recording_ = Recording::locked; });
  }

  // The row closes first, then the recorder writes out its file. A stop that yields no result, or
  // fails, is reported as a cancel, so the parent always hears that the recording is over if it
  // set the callbacks.
  void finish() {
    close();
    recorder_->stop().then(guarded([this](std::optional<media::RecordResult> result) {
                             if (result && view().onFinished) view().onFinished(result->path);
                             else if (view().onCancel) view().onCancel();
                           }),
                           guarded([this](std::exception_ptr) {
                             if (view().onCancel) view().onCancel();
                           }));
  }

  void cancel() {
    close();
    recorder_->cancel().ignore();
    if (view().onCancel) view().onCancel();
  }

  void close() { setState([&] { recording_ = Recording::closed; }); }

  std::shared_ptr<AudioRecorder> recorder_;
  Recording recording_ = Recording::closed;
};

}  // namespace

std::unique_ptr<StateBase> ChatVoiceRecorder::createState() const { return std::make_unique<ChatVoiceRecorderState>(); }

}  // namespace app
