/*
 * Shows a subjective test: a header with its figures, then either the question-by-question view or
 * three pages for the assignment PDF, the answer and the result. The outer state owns the page
 * number; the tab bar and the body both receive it, and the body redraws when it changes. The body
 * asks the attempt bloc to load once its first frame is done, and the bloc's state then decides
 * whether the answer page offers the form or the submitted view. The answer draft lives in the
 * body's state, so changing pages does not lose it.
 */
#include "app/screens/subjective_test/subjective_test_view.h"

#include "app/blocs/subjective_test_attempt/subjective_test_attempt_bloc.h"
#include "app/helpers/empty_tests.h"
#include "app/helpers/page_route.h"
#include "app/helpers/test_series_rules.h"
#include "app/helpers/ui_helper_dialogs.h"
#include "app/models/downloads/course_wise_download_data.h"
#include "app/screens/pdf/my_pdf_viewer.h"
#include "app/screens/subjective_test/qna_subjective_test.h"
#include "app/screens/subjective_test/subjective_answer_form.h"
#include "app/screens/subjective_test/subjective_test_result_widget.h"
#include "app/ui/buttons.h"
#include "app/ui/custom_scaffold.h"
#include "app/ui/inputs/vertical_tab_bar.h"
#include "app/ui/state_views.h"
#include "engine/widgets/builders.h"
#include "engine/widgets/widgets.h"

using namespace engine;

namespace app {

using test_series::text;

namespace {

ViewRef figure(const std::string& value, const std::string& label) {
  return Column({.children = {Text(value, {.style = TextStyle{.fontSize = 20, .fontWeight = FontWeight::bold}}),
                              Text(label, {.style = TextStyle{.color = Color(0xFF8E8E93), .fontSize = 12}})}});
}

ViewRef _buildHeader(const models::TestPDFData& test) {
  return Column({.children = {Padding({.padding = EdgeInsets::symmetric(0, 16),
                                       .child = Row({.mainAxisAlignment = MainAxisAlignment::spaceEvenly,
                                                     .children = {figure(text(test.questions), "Questions"),
                                                                  figure(text(test.marks), "Marks"),
                                                                  figure(text(test.time), "Minutes")}})}),
                              Divider()}});
}

class SubjectiveTestViewState final : public State<SubjectiveTestView> {
 public:
  ViewRef build(BuildContext& context) override {
    const auto& page = view();
    Views content{_buildHeader(page.test)};
    // A question-by-question test brings its own view and gets neither tabs nor the body, so the
    // attempt load in the body's initState() does not run for it.
    if (page.test.responseType == models::SubjectiveTestResponseType::qna) {
      content.push_back(std::make_shared<QnaSubjectiveTest>(page.test));
    } else {
      content.push_back(std::make_shared<VerticalTabBar>(page_));
      content.push_back(std::make_shared<SubjectiveTestViewBody>(page_, page.test, page.course, page.series));
    }
    auto card = Container({.padding = EdgeInsets::all(12),
                           .margin = EdgeInsets::all(12),
                           .decoration = BoxDecoration{.color = Colors::white, .borderRadius = BorderRadius::circular(12),
                                                       .border = Border::all({.color = Color(0xFFE5E5EA), .width = 1})},
                           .child = Column({.crossAxisAlignment = CrossAxisAlignment::stretch, .children = std::move(content)})});
    // Tapping the page outside its controls hides the keyboard, which the multiline answer boxes
    // need because their action key inserts a new line.
    auto body = GestureDetector({.onTap = [&context] { UIHelper::hideKeyboard(context); },
                                 .child = SingleChildScrollView(card)});
    return CustomScaffold({.body = body, .backgroundColor = Color(0xFFFAFAFA), .title = text(page.test.title)});
  }

 private:
  // Starts at 0, so the assignment page is shown first. It is held in the state because a value
  // kept in build() would jump back to that page on each rebuild. The body reads it through a
  // pointer, so it has to outlive the body.
  ValueNotifier<int> page_{0};
};

ViewRef lightPanel(Views children) {
  return Container({.padding = EdgeInsets::all(16),
                    .margin = EdgeInsets::symmetric(0, 12),
                    .decoration = BoxDecoration{.color = Color(0xFFF5F5F5), .borderRadius = BorderRadius::circular(12)},
                    .child = Column({.crossAxisAlignment = CrossAxisAlignment::stretch, .children = std::move(children)})});
}

// Holds what must survive a change of page: the download bucket and the answer draft. The pages
// themselves are built anew from the page number and the bloc's state.
class SubjectiveTestViewBodyState final : public State<SubjectiveTestViewBody> {
 public:
  void initState() override {
    const auto& body = view();
    // A course or series record without its bucket values keeps its PDFs with the others.
    try {
      // A course takes precedence over a series when both are given. If reading the record throws,
      // the assignment never happens and bucket_ keeps its initial others() value, which is also
      // what a test with neither record uses.
      if (body.course)
        bucket_ = models::CourseWiseDownloadData::fromAllCourseData(*body.course);
      else if (body.series)
        bucket_ = models::CourseWiseDownloadData::fromTestSeriesData(*body.series);
    } catch (const models::JsonReadError&) {
    }
    // Waits for the first frame, so the load is requested after the initial build rather than in
    // the middle of it. The answer and result pages both depend on the state this event leads to.
    addPostFrameCallback([this] { context().read<SubjectiveTestAttemptBloc>().add(LoadSubjectiveTestAttemptEvent{text(view().test.id)}); });
  }

  ViewRef build(BuildContext&) override {
    return ValueListenableBuilder<int>(*view().page, [this](BuildContext& context, const int& page) -> ViewRef {
      // Page numbers follow the order of the tabs: 0 assignment, 1 answer, 2 result. Another
      // number draws an empty box instead of failing.
      switch (page) {
        case 0: return _buildDownloadPageView(context);
        case 1: return answerPage();
        case 2: return std::make_shared<SubjectiveTestResultWidget>();
        default: return SizedBox::shrink();
      }
    });
  }

 private:
  // Serves both the assignment and the student's submitted response, so both open with the test's
  // bucket, title, id and save flag. Callers check the link for emptiness first.
  void openPdf(BuildContext& context, const std::string& link) {
    const auto& test = view().test;
    moveTo(context, std::make_shared<MyPDFViewer>(bucket_, text(test.title), text(test.id), link, text(test.saveFlag)));
  }

  ViewRef _buildDownloadPageView(BuildContext& context) {
    return lightPanel({Text("Assignment", {.style = TextStyle{.fontSize = 16, .fontWeight = FontWeight::bold}}),
                       SizedBox({.height = 12}),
                       PrimaryButton({.onPressed =
                                          [this, &context] {
                                            // The link is read when the button is pressed, not
                                            // when the page is built, so it comes from the view's
                                            // current test.
                                            const std::string link = text(view().test.pdfUrl);
                                            if (UIHelper::isStringNOE(link))
                                              UIHelper::showMessage(context, "Pdf not available");
                                            else
                                              openPdf(context, link);
                                          },
                                      .text = "View and download",
                                      .isFullWidth = true})});
  }

  ViewRef answerPage() {
    return BlocBuilder<SubjectiveTestAttemptBloc>([this](BuildContext& context, const SubjectiveTestAttemptState& state) -> ViewRef {
      if (std::holds_alternative<SubjectiveTestAttemptLoading>(state)) return Loading();
      if (std::holds_alternative<SubjectiveTestAttemptError>(state))
        return Center({.child = Text("Oops! An unexpected error occured")});
      const auto* loaded = std::get_if<SubjectiveTestAttemptLoaded>(&state);
      // The order matters: a loaded attempt without the reattempt flag must be caught here,
      // because the next test accepts any loaded state and would show the form again. With the
      // flag set, the form appears although an answer exists.
      if (loaded && !loaded->reattempt) return _buildTestSubmittedPageView(context, *loaded);
      if (loaded || std::holds_alternative<SubjectiveTestAttemptNoData>(state) ||
          std::holds_alternative<SubjectiveTestAttemptsInitial>(state))
        return std::make_shared<SubjectiveAnswerForm>(view().test, draft_);
      return Offline();
    });
  }

  ViewRef _buildTestSubmittedPageView(BuildContext& context, const SubjectiveTestAttemptLoaded& loaded) {
    // Relies on a loaded state having a result, as the result page does.
    const auto& attempt = *loaded.response.result;
    // The handler copies the response link, since the attempt is a reference into a bloc state
    // that may be replaced before the button is pressed.
    Views actions{Expanded({.child = PrimaryButton({.onPressed =
                                                        [this, &context, link = attempt.responsePdfLink] {
                                                          if (UIHelper::isStringNOE(link))
                                                            UIHelper::showMessage(context, "Response not available");
                                                          else
                                                            openPdf(context, *link);
                                                        },
                                                    .text = "View"})})};
    // A result status of "1" removes "Reattempt" and leaves "View" alone across the row; any other
    // value offers both. Pressing it sends the copied response back to the bloc, and the form
    // returns once the state is loaded with its reattempt flag set.
    if (attempt.resultStatus != "1") {
      actions.push_back(SizedBox({.width = 10}));
      actions.push_back(Expanded({.child = SecondaryButton({.onPressed =
                                                                [&context, response = loaded.response] {
                                                                  context.read<SubjectiveTestAttemptBloc>().add(
                                                                      ReattemptSubjectiveTestEvent{response});
                                                                },
                                                            .text = "Reattempt"})}));
    }
    return lightPanel({Image::asset("assets/images/done.png", {.width = 80, .height = 80}), SizedBox({.height = 8}),
                       Center({.child = Text("Paper submitted Successfully",
                                             {.style = TextStyle{.fontSize = 16, .fontWeight = FontWeight::w600}})}),
                       SizedBox({.height = 16}), Row({.children = std::move(actions)})});
  }

  models::CourseWiseDownloadData bucket_ = models::CourseWiseDownloadData::others();
  // Created once per body state and shared with the form and with a running submission. The
  // submission holds its own pointer, so the draft stays valid even if this screen closes before
  // the upload ends.
  std::shared_ptr<SubjectiveAnswerDraft> draft_ = std::make_shared<SubjectiveAnswerDraft>();
};

}  // namespace

std::unique_ptr<StateBase> SubjectiveTestView::createState() const { return std::make_unique<SubjectiveTestViewState>(); }
std::unique_ptr<StateBase> SubjectiveTestViewBody::createState() const {
  return std::make_unique<SubjectiveTestViewBodyState>();
}

}  // namespace app
