/*
 * Runs one subjective test: a form with an answer field per question, a countdown, and the
 * submission. On opening it asks the attempt bloc for this test's attempt; the loading, error and
 * loaded states each have their own view, and any other state shows the form and starts the
 * countdown. An accepted submission asks the bloc again, so the same builder replaces the form
 * once the attempt is loaded. Questions and answer controllers are matched by index throughout.
 */
#include "app/screens/subjective_test/qna_subjective_test.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "app/api/network_helper.h"
#include "app/blocs/subjective_test_attempt/subjective_test_attempt_bloc.h"
#include "app/helpers/blank_text.h"
#include "app/helpers/error_text.h"
#include "app/helpers/logging.h"
#include "app/helpers/test_series_rules.h"
#include "app/helpers/ui_helper_dialogs.h"
#include "app/screens/subjective_test/subjective_answer_form.h"
#include "app/screens/subjective_test/subjective_test_result_widget.h"
#include "app/storage/local_repo.h"
#include "app/ui/buttons.h"
#include "app/ui/inputs/label_with_input.h"
#include "app/ui/state_views.h"
#include "app/ui/test_html/test_html_widget_selector.h"
#include "engine/core/timer.h"
#include "engine/widgets/builders.h"
#include "engine/widgets/widgets.h"
#include "platform/text/number_text.h"

using namespace engine;

namespace app {

using test_series::text;

namespace {

class QnaSubjectiveTestState final : public State<QnaSubjectiveTest> {
 public:
  void initState() override {
    questions = view().test.qna;
    // Created once here rather than in build, so typed text survives rebuilds. Both vectors must
    // keep the same length and order.
    for (std::size_t i = 0; i < questions.size(); ++i) answers_.push_back(std::make_unique<TextEditingController>());
    // The test's time is given in minutes: "30" becomes 1800 seconds. A null or unparsable time
    // becomes 0.
    const std::string minutes = view().test.time.isNull() ? "0" : text(view().test.time);
    _totalSeconds = platform::tryParseInt(minutes).value_or(0) * 60;
    _remainingSeconds.setValue(_totalSeconds);
    // Waits for the first frame, so the event goes out after the first build and not in the middle
    // of setting up the state.
    addPostFrameCallback([this] { context().read<SubjectiveTestAttemptBloc>().add(LoadSubjectiveTestAttemptEvent{text(view().test.id)}); });
  }

  // The timer's callback captures this, so it must not fire once the state is gone.
  void dispose() override { step_.cancel(); }

  ViewRef build(BuildContext&) override {
    return BlocBuilder<SubjectiveTestAttemptBloc>([this](BuildContext& context, const SubjectiveTestAttemptState& state) -> ViewRef {
      if (std::holds_alternative<SubjectiveTestAttemptLoading>(state)) return Loading();
      if (std::holds_alternative<SubjectiveTestAttemptError>(state))
        return Center({.child = Text("Oops! An unexpected error occurred")});
      if (const auto* loaded = std::get_if<SubjectiveTestAttemptLoaded>(&state)) {
        const auto& qna = loaded->response.result->qna;
        // A loaded attempt without question data gets the plain notice, since there is nothing to
        // lay out as a result.
        if (!qna || qna->empty()) return _buildAlreadySubmittedView();
        return std::make_shared<SubjectiveTestResultWidget>();
      }
      // The countdown starts with the form and not with the screen, so views such as loading do
      // not start it.
      _startTimerIfNeeded();
      return _buildTestForm(context);
    });
  }

 private:
  ViewRef _buildTestForm(BuildContext& context) {
    Views column;
    for (std::size_t i = 0; i < questions.size(); ++i) {
      // A missing question text is shown as empty HTML, which keeps its answer field and index in
      // place.
      const auto html = models::asText(questions[i].questionText.json()).value_or("");
      column.push_back(TestHtmlWidgetSelector({.html = html}));
      // The field gets a plain pointer; the controller stays owned by answers_, whose elements are
      // not replaced while the screen lives.
      auto field = LabelWithInput({.controller = answers_[i].get(),
                                   .hint = "Write your answer here..",
                                   .keyboardType = TextInputType::multiline,
                                   .maxLines = std::nullopt});
      // Numbered from 1, so the first question's field is "qna-answer-1".
      field.key = ValueKey<std::string>("qna-answer-" + std::to_string(i + 1));
      column.push_back(std::move(field));
    }
    // Only this row listens to the seconds left, so a tick redraws the clock and leaves the answer
    // fields alone.
    auto clock = ValueListenableBuilder<std::int64_t>(_remainingSeconds, [](BuildContext&, const std::int64_t& seconds) -> ViewRef {
      return Row({.key = ValueKey<std::string>("qna-countdown"),
                  .children = {Icon(IconData{0, "MaterialIcons", "timer"}, {.color = Colors::red}), SizedBox({.width = 6}),
                               Text(QnaSubjectiveTest::_formatTime(seconds), {.style = TextStyle{.color = Colors::red, .fontWeight = FontWeight::bold}})}});
    });
    column.push_back(Row({.mainAxisAlignment = MainAxisAlignment::spaceBetween,
                          .children = {clock, PrimaryButton({.onPressed = [this, &context] { _submitTest(context).detach(); },
                                                             .text = "  Submit  "})}}));
    return Padding({.padding = EdgeInsets::all(12),
                    .child = Column({.crossAxisAlignment = CrossAxisAlignment::stretch, .children = std::move(column)})});
  }

  ViewRef _buildAlreadySubmittedView() {
    return Container({.padding = EdgeInsets::all(16),
                      .margin = EdgeInsets::all(12),
                      .decoration = BoxDecoration{.color = Color(0xFFF5F5F5), .borderRadius = BorderRadius::circular(12)},
                      .child = Column({.children = {Image::asset("assets/images/done.png", {.width = 80, .height = 80}),
                                                    SizedBox({.height = 8}), Text("You have already submitted your response.")}})});
  }

  // Once per screen, the first time the form shows.
  void _startTimerIfNeeded() {
    // The bloc builder can reach the form again after another state; without this flag each return
    // would replace the timer.
    if (started_) return;
    started_ = true;
    _startTimer();
  }

  // A step each second: lower the seconds left, or at zero say so and stop. Reaching zero
  // submits nothing and closes nothing.
  void _startTimer() {
    step_ = Timer::periodic(std::chrono::seconds(1), guarded([this](Timer& timer) {
                              // A one-minute test starts at 60: sixty ticks bring it to 0, and the
                              // next one logs the end and cancels the timer. A test with no time
                              // ends on its first tick.
                              if (_remainingSeconds.value() < 1) {
                                _onTimerComplete();
                                timer.cancel();
                                return;
                              }
                              _remainingSeconds.setValue(_remainingSeconds.value() - 1);
                            }));
  }

  void _onTimerComplete() { dLog("Timer completed!"); }

  // Checks and collects every answer before anything is sent, so a single blank one means no
  // request at all. A failure while reading the user id or posting ends in the same catch and is
  // shown as a message.
  Future<void> _submitTest(BuildContext& context) {
    models::Json responses = models::Json::array();
    for (std::size_t i = 0; i < questions.size(); ++i) {
      // Trimming comes before the check, so an answer made only of spaces counts as blank, and the
      // trimmed text is what is sent.
      std::string answer = trimmed(answers_[i]->text());
      if (answer.empty()) {
        showRefusal(context, "Please answer all questions.");
        co_return;
      }
      responses.push_back(models::Json{{"question_id", text(questions[i].id)}, {"answer", std::move(answer)}});
    }
    // Taken before the first suspension, so the request and the later reload use the same id
    // without going back to the view.
    const std::string testId = text(view().test.id);
    try {
      const std::string userId = co_await storage::LocalRepo().getUserId();
      models::Json body{{"test_id", testId}, {"userid", userId}, {"qna_responses", std::move(responses)}, {"response_text", "No remarks"}};
      auto reply = co_await NetworkHelper().postSubjectiveTestAnswer(std::move(body));
      // The screen can close while the request runs, so the context is checked before it is used
      // again.
      if (context.mounted()) {
        UIHelper::showMessage(context, reply.message);
        // Only an accepted reply reloads the attempt; after a refused one the form stays with its
        // answers, ready for another try.
        if (reply.accepted()) context.read<SubjectiveTestAttemptBloc>().add(LoadSubjectiveTestAttemptEvent{testId});
      }
    } catch (...) {
      const std::string error = errorText(std::current_exception());
      // Logged before the mounted check, so a failure leaves a trace even when the screen has
      // closed.
      dLog("submitTest - " + error);
      if (context.mounted()) UIHelper::showMessage(context, error);
    }
  }

  std::vector<models::QNA> questions;
  std::vector<std::unique_ptr<TextEditingController>> answers_;
  std::int64_t _totalSeconds = 0;
  ValueNotifier<std::int64_t> _remainingSeconds{0};
  bool started_ = false;
  Timer step_;
};

}  // namespace

std::unique_ptr<StateBase> QnaSubjectiveTest::createState() const { return std::make_unique<QnaSubjectiveTestState>(); }

std::string QnaSubjectiveTest::_formatTime(std::int64_t seconds) {
  // 3725 seconds splits into 1 hour, 125 / 60 = 2 minutes and 5 seconds, giving "01:02:05". Below
  // an hour the first part is dropped, so 125 gives "02:05".
  const auto hours = seconds / 3600, minutes = seconds % 3600 / 60, rest = seconds % 60;
  if (hours == 0) return fmt::format("{:02}:{:02}", minutes, rest);
  return fmt::format("{:02}:{:02}:{:02}", hours, minutes, rest);
}

}  // namespace app
