/*
 * Shows a test's terms and takes the student on to the test screen. The page asks TestTermsBloc
 * for the terms when it is created and when its view is replaced; the bloc's states then both draw
 * the page and reach a listener. Loaded terms wait for the button, while TestTermsNoData starts
 * the test by itself. Both ways end in startTest, which reads the stored configuration and puts
 * TestScreen in the page's place.
 */
#include "app/screens/test_terms/test_terms.h"

#include <nlohmann/json.hpp>

#include "app/blocs/question_number/question_number_bloc.h"
#include "app/blocs/test_terms/test_terms_bloc.h"
#include "app/helpers/page_route.h"
#include "app/helpers/test_helper.h"
#include "app/helpers/test_series_rules.h"
#include "app/helpers/ui_helper_dialogs.h"
#include "app/models/config/configuration_model.h"
#include "app/screens/test_screen/test_screen.h"
#include "app/storage/local_repo.h"
#include "app/ui/buttons.h"
#include "app/ui/custom_scaffold.h"
#include "app/ui/state_views.h"
#include "engine/widgets/platform_views.h"
#include "engine/widgets/widgets.h"

using namespace engine;

namespace app {

using test_series::text;

namespace {

// The whole minutes of a test's time, or the time as it came when it is not whole minutes.
std::string durationOf(const models::TestTitleData& test) {
  try {
    // A time that getTotalTestTime throws on ends in the catch, so it costs this row its
    // conversion and not the whole page.
    return std::to_string(TestHelper().getTotalTestTime(text(test.time)));
  } catch (...) {
    return text(test.time);
  }
}

class TestTermsPageState final : public State<TestTerms> {
 public:
  void initState() override { load(); }
  void didUpdateView(const TestTerms&) override { load(); }

  ViewRef build(BuildContext&) override {
    return CustomScaffold({.body = BlocConsumer<TestTermsBloc>(
                               {.listener = [this](BuildContext&, const TestTermsState& state) { onState(state); },
                                .builder = [this](BuildContext&, const TestTermsState& state) { return draw(state); }})});
  }

 private:
  void load() {
    // The event goes out after the frame and not from inside initState or didUpdateView, so the
    // bloc's answer cannot ask for a rebuild while one is under way.
    addPostFrameCallback([this] { context().read<TestTermsBloc>().add(LoadTestTerms{text(view().testTitleData.id)}); });
  }

  void onState(const TestTermsState& state) {
    // Only the answer to this page's own load: the state a previous test left does not start this one.
    if (std::holds_alternative<TestTermsLoading>(state)) loading_ = true;
    // && reaches the exchange only on TestTermsNoData, and the exchange clears the flag. Loading,
    // NoData, NoData therefore begins one attempt, and a NoData with no Loading seen before it
    // begins none.
    if (std::holds_alternative<TestTermsNoData>(state) && std::exchange(loading_, false)) begin();
  }

  void begin() { lifetime.run([this] { return TestTerms::startTest(context(), view().testTitleData, view().subjectId); }).detach(); }

  ViewRef draw(const TestTermsState& state) {
    if (const auto* error = std::get_if<TestTermsError>(&state)) return Center({.child = Text(error->message, {.textAlign = TextAlign::center})});
    if (std::holds_alternative<TestTermsLoading>(state) || std::holds_alternative<TestTermsInitial>(state)) return Loading();
    const auto* loaded = std::get_if<TestTermsLoaded>(&state);
    // TestTermsNoData has no terms to draw and ends here too, while the listener's start is on its
    // way.
    if (!loaded) return Offline();
    const auto& test = view().testTitleData;
    Views rows{Padding({.padding = EdgeInsets::symmetric(16, 12),
                        .child = Text(text(test.title), {.style = TextStyle{.fontSize = 18, .fontWeight = FontWeight::bold},
                                                         .textAlign = TextAlign::center})}),
               Padding({.padding = EdgeInsets::symmetric(16, 2), .child = Text("Duration: " + durationOf(test))}),
               Padding({.padding = EdgeInsets::symmetric(16, 2), .child = Text("Maximum Marks: " + text(test.marks))}),
               SizedBox({.height = 8}),
               Expanded({.child = std::make_shared<WebView>(loaded->data.termsUrl, WebViewOptions{.javaScriptEnabled = true})}),
               Padding({.padding = EdgeInsets::all(12),
                        .child = PrimaryButton({.onPressed = [this] { begin(); }, .text = "Agree and Continue", .isFullWidth = true})})};
    return Column({.crossAxisAlignment = CrossAxisAlignment::stretch, .children = std::move(rows)});
  }

  bool loading_ = false;
};

}  // namespace

std::unique_ptr<StateBase> TestTerms::createState() const { return std::make_unique<TestTermsPageState>(); }

// The test and subject id are taken by value because the coroutine goes on after co_await, when
// the caller's objects may be gone.
Future<void> TestTerms::startTest(BuildContext& context, models::TestTitleData test, std::string subjectId) {
  // Sent before the wait, so the number is 1 even when a missing configuration keeps the student
  // here.
  context.read<QuestionNumberBloc>().add(UpdateCurrentQuestionNumberEvent{1});
  auto configuration = co_await storage::LocalRepo().getConfiguration();
  // The page may have closed during the read; neither the message nor the move may use its context
  // then.
  if (!context.mounted()) co_return;
  if (!configuration) {
    UIHelper::showMessage(context, "Uh oh! Please try again.");
    co_return;
  }
  TestScreenOptions options{.testTitleData = std::move(test), .subjectId = std::move(subjectId), .configuration = std::move(configuration)};
  moveTo(context, std::make_shared<TestScreen>(std::move(options)), {.pushReplacement = true});
}

}  // namespace app
