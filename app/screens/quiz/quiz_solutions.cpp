/*
 * Shows a finished list of quiz questions with the right answer and explanation of each, one
 * question to a page. The page view and the two buttons share one controller and the current page
 * number: a button asks the controller to turn, the page view reports the page it has reached, and
 * that number decides whether the next press may turn. Each page is built on demand from the
 * question at its index, with the right option's text looked up from the stored answer number.
 */
#include "app/screens/quiz/quiz_solutions.h"

#include "app/helpers/blank_text.h"
#include "app/helpers/page_route.h"
#include "app/screens/video_player/general_video_player.h"
#include "app/ui/buttons.h"
#include "app/ui/custom_scaffold.h"
#include "app/ui/image_builder.h"
#include "app/ui/test_html/test_html_widget_selector.h"
#include "engine/widgets/widgets.h"

using namespace engine;

namespace app {

namespace {

constexpr Color kAnswerGreen = 0xFF28A745;
constexpr auto kTurn = std::chrono::milliseconds(100);

// Holds the only changing data of the screen, the controller and the page number; the questions
// are read from the view each time and never altered here.
class QuizSolutionsState final : public State<QuizSolutions> {
 public:
  ViewRef build(BuildContext& context) override {
    const int count = static_cast<int>(view().questions.size());
    // Swiping is off, so pages turn only through the controller. The page number is taken from
    // what the page view reports, not from the button press, which keeps it in step with the page
    // really shown.
    auto pages = PageView(
        count, [this](BuildContext& context, int index) { return _page(context, index); },
        {.key = ValueKey<std::string>("quiz-solution-pages"), .controller = &controller_, .physics = ScrollPhysics::never,
         .onPageChanged = guarded([this](int page) { setState([&] { page_ = page; }); })});
    return CustomScaffold(
        {.body = Column({.children = {Expanded({.child = pages}), _buildControlPanel()}}), .backgroundColor = Colors::white,
         .title = "Quiz Solutions"});
  }

 private:
  // Builds one question's page from a zero-based index: with 10 questions, index 0 is headed
  // "Question 1 / 10". The parts go into the column in the order they are pushed, so the order of
  // the steps below is the order on screen.
  ViewRef _page(BuildContext& context, int index) {
    const auto& question = view().questions[static_cast<std::size_t>(index)];
    Views parts{Text("Question " + std::to_string(index + 1) + " / " + std::to_string(view().questions.size()),
                     {.style = TextStyle{.color = Color(0xFF6C6C6C), .fontSize = 12, .fontWeight = FontWeight::w600}}),
                SizedBox({.height = 10}), TestHtmlWidgetSelector({.html = question.question}), SizedBox({.height = 16})};
    // An answer number outside "1" to "5" and an option without text both end up blank here, and
    // the box then shows the solution image instead of text.
    const std::string answer = getAnswerfromIndex(question).value_or("");
    ViewRef shown = isBlank(answer) ? ViewRef(ImageBuilder({.imageUrl = question.solutionImage, .fit = BoxFit::contain}))
                                    : ViewRef(TestHtmlWidgetSelector({.html = answer, .textStyle = TextStyle{.color = kAnswerGreen}}));
    parts.push_back(Container({.key = ValueKey<std::string>("quiz-solution-answer"),
                               .padding = EdgeInsets::all(12),
                               .decoration = BoxDecoration{.color = Color(0xFFDCFCE7), .borderRadius = BorderRadius::circular(8)},
                               .child = Row({.children = {Icon(IconData{0, "MaterialIcons", "check_circle"}, {.color = kAnswerGreen}),
                                                          SizedBox({.width = 10}), Expanded({.child = shown})}})}));
    // The heading appears when there is a video or a text to go under it, so a question with
    // neither ends at its answer box.
    if (!isBlank(question.solutionVideo) || !isBlank(question.solutionText)) {
      parts.push_back(SizedBox({.height = 16}));
      parts.push_back(Text("Explanation", {.style = TextStyle{.fontSize = 16, .fontWeight = FontWeight::bold}}));
    }
    if (!question.solutionText.empty()) parts.push_back(TestHtmlWidgetSelector({.html = question.solutionText}));
    // The address is copied into the handler because `question` is only a reference into the
    // view's list, while the button keeps its handler after this method has returned.
    if (!isBlank(question.solutionVideo))
      parts.push_back(TextButton({.onPressed = [&context, url = question.solutionVideo] {
                                    moveTo(context, std::make_shared<GeneralVideoPlayer>(
                                                        GeneralVideoPlayerOptions{.url = url, .showAppBar = true, .autoPlay = false}));
                                  },
                                  .child = Text("Watch Video Solution")}));
    return SingleChildScrollView(Column({.crossAxisAlignment = CrossAxisAlignment::stretch, .children = std::move(parts)}),
                                 {.padding = EdgeInsets::all(15)});
  }

  // Both buttons stay enabled at the ends and simply do nothing there. With 3 questions `last` is
  // 2, so "Next" turns from pages 0 and 1 only; with no questions `last` is -1 and neither button
  // turns.
  ViewRef _buildControlPanel() {
    const int last = static_cast<int>(view().questions.size()) - 1;
    return Padding({.padding = EdgeInsets::all(20),
                    .child = Row({.children = {Expanded({.child = SecondaryButton(
                                                             {.onPressed =
                                                                  [this] {
                                                                    if (page_ > 0) controller_.previousPage(kTurn, Curves::ease).detach();
                                                                  },
                                                              .text = "Prev",
                                                              .leading = Icon(IconData{0, "MaterialIcons", "arrow_back"})})}),
                                               SizedBox({.width = 10}),
                                               Expanded({.child = PrimaryButton(
                                                             {.onPressed =
                                                                  [this, last] {
                                                                    if (page_ < last) controller_.nextPage(kTurn, Curves::ease).detach();
                                                                  },
                                                              .text = "Next",
                                                              .trailing = Icon(IconData{0, "MaterialIcons", "arrow_forward"})})})}})});
  }

  PageController controller_;
  int page_ = 0;
};

}  // namespace

std::unique_ptr<StateBase> QuizSolutions::createState() const { return std::make_unique<QuizSolutionsState>(); }

// The stored answer is compared as exact text, so "3" gives the text of option 3, while "03", "6"
// or an empty answer matches nothing and gives none.
std::optional<std::string> getAnswerfromIndex(const models::QuizQuestionsData& question) {
  static const char* const kNumbers[] = {"1", "2", "3", "4", "5"};
  for (int n = 1; n <= 5; ++n)
    if (question.answer == kNumbers[n - 1]) return question.optionText(n);
  return std::nullopt;
}

}  // namespace app
