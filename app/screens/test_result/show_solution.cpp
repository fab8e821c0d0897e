/*
 * Shows the questions of a test one per page, each with its options framed, its written solution,
 * and links to video and pictures. initState settles the first page and creates the controller,
 * which build then hands to the PageView. Swipes and the Prev and Next buttons both move that
 * controller, and page_ follows through onPageChanged. The web view switch is read in the
 * background and, when on, rebuilds the pages through setState.
 */
#include "app/screens/test_result/show_solution.h"

#include <nlohmann/json.hpp>

#include "app/helpers/blank_text.h"
#include "app/helpers/page_route.h"
#include "app/screens/test_result/result_figures.h"
#include "app/screens/test_result/result_media.h"
#include "app/screens/video_player/general_video_player.h"
#include "app/ui/buttons.h"
#include "app/ui/custom_scaffold.h"
#include "app/ui/image_builder.h"
#include "app/ui/test_html/test_html_widget_selector.h"
#include "app/ui/test_question/report_test_question_dialog.h"
#include "app/ui/test_question/save_question_status_widget.h"
#include "engine/widgets/widgets.h"

using namespace engine;

namespace app {

namespace {

// How long a page turn by Prev or Next takes.
constexpr auto kTurn = std::chrono::milliseconds(100);

// Gives the first entry with this id, or null, in which case the page ends after the options. The
// pointer leads into the given list, so it is good only while that list stands unchanged.
const models::TestQuestionSolution* solutionOf(const std::vector<models::TestQuestionSolution>& solutions, const std::string& id) {
  for (const auto& solution : solutions)
    if (solution.value("id") == id) return &solution;
  return nullptr;
}

// Makes absent and empty the same, so the page needs a single test for each part.
std::string present(const std::optional<std::string>& text) { return text.value_or(""); }

class ShowSolutionState final : public State<ShowSolution> {
 public:
  void initState() override {
    // Brings the requested index into the list: with 5 questions, 9 becomes 4 and -1 becomes 0.
    // The inner max keeps the upper bound at 0 for an empty list, as std::clamp needs a lower
    // bound not above the upper one.
    page_ = std::clamp(view().index, 0, std::max(0, static_cast<int>(view().questions.size()) - 1));
    // Must follow the clamp, since the controller starts on page_, and must come before build,
    // which passes the controller on.
    pageController = std::make_unique<PageController>(page_);
    // The result is not awaited, so the screen can be built before the switch is known; until then
    // texts are drawn with webviewInTestIos_ false.
    lifetime.run([this] { return readSwitch(); }).detach();
  }

  ViewRef build(BuildContext&) override {
    const int count = static_cast<int>(view().questions.size());
    Views body{Expanded({.child = PageView(
                             count, [this](BuildContext& context, int index) { return page(context, index); },
                             {.key = ValueKey<std::string>("solution-pages"),
                              .controller = pageController.get(),
                              .onPageChanged = guarded([this](int page) { setState([&] { page_ = page; }); })})})};
    // With one question or none there is nowhere to turn to, so the button row is left out.
    if (count > 1)
      body.push_back(Padding(
          {.padding = EdgeInsets::all(16),
           .child = Row({.children = {Expanded({.child = SecondaryButton({.onPressed = [this] {
                                                                            // The button only asks the controller to move and
                                                                            // leaves page_ to onPageChanged; setting it here as
                                                                            // well would put it ahead of the page on screen. On
                                                                            // the first page a press does nothing.
                                                                            if (page_ > 0) pageController->previousPage(kTurn, Curves::ease).detach();
                                                                          },
                                                                          .text = "Prev"})}),
                                      SizedBox({.width = 10}),
                                      Expanded({.child = PrimaryButton({.onPressed = [this, count] {
                                                                          // The last index is count - 1: with 5 questions,
                                                                          // Next works up to page_ 3 and does nothing at 4.
                                                                          if (page_ < count - 1) pageController->nextPage(kTurn, Curves::ease).detach();
                                                                        },
                                                                        .text = "Next"})})}})}));
    return CustomScaffold({.body = Column({.crossAxisAlignment = CrossAxisAlignment::stretch, .children = std::move(body)}),
                           .backgroundColor = Colors::white,
                           .title = "Full Solution"});
  }

 private:
  Future<void> readSwitch() {
    auto reading = webviewInTestIos();
    const bool on = co_await std::move(reading);
    // Off is already the starting value, so only "on" needs a rebuild.
    if (on) setState([this] { webviewInTestIos_ = true; });
  }

  // Question, options, solution heading and solution text all pass through here, so the switch
  // changes them together.
  ViewRef html(const std::string& text) { return TestHtmlWidgetSelector({.html = text, .renderInWebView = webviewInTestIos_}); }

  // Builds one page from top to bottom: number, save and report controls, question, options, then
  // the solution if one was found. It reads the view afresh on each call and changes no state.
  ViewRef page(BuildContext& context, int index) {
    const auto& question = view().questions[static_cast<std::size_t>(index)];
    const auto* solution = solutionOf(view().solutions, question.questionId);
    // A copy, because the view's question is only readable here and the save widget gets one that
    // carries this view's series and test ids. The report dialog below gets the question as it
    // came.
    models::QuestionDetails saved = question;
    saved.testSeriesId = view().testSeriesId;
    saved.testId = view().testId;
    Views parts{Row({.children = {Container({.padding = EdgeInsets::symmetric(10, 4),
                                             .decoration = BoxDecoration{.color = Color(0xFFE3F2FD), .borderRadius = BorderRadius::circular(12)},
                                             .child = Text("Question " + std::to_string(question.questionNumber),
                                                           {.style = TextStyle{.fontSize = 13, .fontWeight = FontWeight::bold}})}),
                                  std::make_shared<SaveQuestionStatusWidget>(SaveQuestionStatusWidgetOptions{
                                      .question = saved, .testId = view().testId, .testSeriesId = view().testSeriesId}),
                                  Spacer(SpacerOptions{}),
                                  IconButton({.onPressed = [&context, question, testId = view().testId] {
                                                showReportTestQuestionDialog(context, {.question = question, .testId = testId});
                                              },
                                              .tooltip = "Report",
                                              .child = Icon(IconData{0, "MaterialIcons", "warning_amber"}, {.color = Color(0xFFF9A825)})})}}),
                SizedBox({.height = 8}), html(question.question), SizedBox({.height = 10})};
    for (const auto& option : question.options) {
      const auto frame = result_figures::optionFrame(question, option);
      // Green and red are the same values as result_colours::correct and
      // result_colours::incorrect, so a change there has to be repeated here. The thicker border
      // sets judged options apart from plain ones.
      const BorderSide side = frame == result_figures::OptionFrame::right   ? BorderSide{.color = Color(0xFF4CB14B), .width = 2}
                              : frame == result_figures::OptionFrame::wrong ? BorderSide{.color = Color(0xFFF54235), .width = 2}
                                                                            : BorderSide{.color = Color(0xFFBDBDBD), .width = 1};
      const std::string typed = models::asText(option.optionval.json()).value_or("");
      // `optionval` goes first, and `option` is used only when that gives no text.
      const std::string body = !typed.empty() ? typed : models::asText(option.option.json()).value_or("");
      parts.push_back(Container({.key = ValueKey<std::string>("solution-option-" + std::to_string(option.optionNumber)),
                                 .padding = EdgeInsets::all(10),
                                 .margin = EdgeInsets::symmetric(0, 4),
                                 .decoration = BoxDecoration{.borderRadius = BorderRadius::circular(8), .border = Border::all(side)},
                                 .child = Row({.crossAxisAlignment = CrossAxisAlignment::start,
                                               .children = {Text(std::to_string(option.optionNumber) + ". "), Expanded({.child = html(body)})}})}));
    }
    // Each part is added only when it has content, so a solution with just a picture leaves no
    // gaps for heading, text or video.
    if (solution) {
      const std::string heading = present(solution->value("solution_heading")), text = present(solution->value("solution_text"));
      const std::string video = present(solution->value("solution_video"));
      if (!heading.empty()) parts.push_back(html(heading));
      if (!text.empty()) parts.push_back(html(text));
      if (!isBlank(video))
        parts.push_back(TextButton({.onPressed = [&context, video] {
                                      moveTo(context, std::make_shared<GeneralVideoPlayer>(
                                                          GeneralVideoPlayerOptions{.url = video, .showAppBar = true, .autoPlay = false}));
                                    },
                                    .child = Text("Watch Video Solution")}));
      // The pictures are tested one by one, so the second is shown even when the first is missing.
      for (const char* key : {"solution_image_1", "solution_image_2"})
        if (const std::string picture = present(solution->value(key)); !picture.empty())
          parts.push_back(ImageBuilder({.imageUrl = picture, .fit = BoxFit::contain, .aspectRatio = 16.0 / 9.0}));
    }
    return SingleChildScrollView(Column({.crossAxisAlignment = CrossAxisAlignment::stretch, .mainAxisSize = MainAxisSize::min, .children = std::move(parts)}),
                                 {.padding = EdgeInsets::all(15)});
  }

  // Owned by the state and made once, so a rebuild keeps the current page; the PageView only
  // borrows the raw pointer.
  std::unique_ptr<PageController> pageController;
  // Index from 0 of the page on show, read by Prev and Next at the moment of the press.
  int page_ = 0;
  bool webviewInTestIos_ = false;
};

}  // namespace

std::unique_ptr<StateBase> ShowSolution::createState() const { return std::make_unique<ShowSolutionState>(); }

}  // namespace app
