/*
 * Lists the bookmarked questions reported by SavedQuestionsBloc and holds them in a list that the
 * practice page shares. Creating or updating the view asks the bloc to load once the frame is
 * over. Each state then passes through draw, which first brings the shared list up to date and
 * then picks what to show. Un-saving a question only sends an event; the card goes when the bloc
 * answers with the removed question.
 */
#include "app/screens/saved_questions/saved_questions_screen.h"

#include "app/blocs/saved_questions/saved_questions_bloc.h"
#include "app/config/flavor_config.h"
#include "app/helpers/page_route.h"
#include "app/screens/saved_questions/saved_question_page.h"
#include "app/ui/custom_scaffold.h"
#include "app/ui/state_views.h"
#include "app/ui/test_html/test_html_widget_selector.h"
#include "app/ui/test_question/save_question_status_widget.h"
#include "engine/views/bloc_builder.h"
#include "engine/widgets/widgets.h"

using namespace engine;

namespace app {

namespace {

class SavedQuestionsScreenState final : public State<SavedQuestionsScreen> {
 public:
  void initState() override { load(); }
  // An update from the parent reloads whether or not the title has changed.
  void didUpdateView(const SavedQuestionsScreen&) override { load(); }

  ViewRef build(BuildContext&) override {
    // A new list for each build of the screen; states below change it in place.
    list_ = std::make_shared<std::vector<models::QuestionDetails>>();
    // New states rerun this builder and not the build around it. The list is created outside the
    // builder for that reason: a removal has to find the questions an earlier state put there.
    auto body = BlocBuilder<SavedQuestionsBloc>([this](BuildContext& here, const SavedQuestionsState& state) {
      return draw(here, state);
    });
    return CustomScaffold({.body = body, .backgroundColor = Color(0xFFF5F5F5), .title = view().title});
  }

 private:
  void load() {
    // Put off until the frame is done, so that a state emitted in answer cannot ask for a rebuild
    // in the middle of the current one.
    addPostFrameCallback([this] { context().read<SavedQuestionsBloc>().add(LoadSavedQuestionsEvent{}); });
  }

  ViewRef draw(BuildContext& here, const SavedQuestionsState& state) {
    const std::string empty = "No " + view().title;
    if (std::holds_alternative<SavedQuestionsLoading>(state)) return Loading();
    // The contents are replaced and not the pointer, so a practice page opened from this list sees
    // the new questions as well.
    if (const auto* loaded = std::get_if<SavedQuestionsLoaded>(&state)) *list_ = loaded->questions;
    // This state is only a signal here: the questions are read from the app-wide configuration
    // object.
    if (std::holds_alternative<RefreshedSavedQuestionState>(state)) *list_ = FlavorConfig::instance().savedQuestionsList;
    if (std::holds_alternative<SavedQuestionsNoData>(state)) return NoData({.message = empty});
    if (const auto* removed = std::get_if<RemovedFromBookmarked>(&state)) {
      // Matched by id, not by position, so a question that has already gone leaves the list
      // unchanged. The practice page sees the shorter list too and corrects its index when it next
      // builds.
      std::erase_if(*list_, [&](const auto& question) { return question.questionId == removed->question.questionId; });
      if (list_->empty()) return NoData({.message = empty});
    }
    if (const auto* error = std::get_if<SavedQuestionsError>(&state)) return Center({.child = Text(error->message)});
    if (list_->empty()) return Offline();
    auto& bloc = here.read<SavedQuestionsBloc>();
    // A second owner of the vector: the item builder and the tap callbacks keep it alive after a
    // later build gives list_ a new one.
    const SavedQuestionList list = list_;
    return ListView::builder(static_cast<int>(list->size()), [this, list, &bloc](BuildContext&, int index) -> ViewRef {
      return std::make_shared<SavedQuestionCard>(
          (*list)[static_cast<std::size_t>(index)],
          guarded([this, list, index](const models::QuestionDetails&) {
            moveTo(context(), std::make_shared<SavedQuestionPage>(list, index));
          }),
          [&bloc](const models::QuestionDetails& question) { bloc.add(RemoveSavedQuestionsEvent{question}); });
    });
  }

  SavedQuestionList list_ = std::make_shared<std::vector<models::QuestionDetails>>();
};

}  // namespace

std::unique_ptr<StateBase> SavedQuestionsScreen::createState() const { return std::make_unique<SavedQuestionsScreenState>(); }

ViewRef SavedQuestionCard::build(BuildContext&) const {
  // The tap callback gets its own copies of the question and the action, so it does not refer back
  // to this card, which a rebuild may replace.
  const models::QuestionDetails shown = question;
  const QuestionAction tap = onTap;
  auto bookmark = std::make_shared<SaveQuestionStatusWidget>(SaveQuestionStatusWidgetOptions{
      .question = question, .testId = question.testId.value_or(""), .testSeriesId = question.testSeriesId.value_or(""),
      .onRemoveTap = onRemoved});
  // Only the question text opens the practice page. The bookmark is a sibling outside this
  // detector, so a tap on it does not open the question as well.
  auto text = GestureDetector({.onTap = [tap, shown] { tap(shown); },
                               .child = TestHtmlWidgetSelector({.html = question.question, .backgroundColor = "transparent"})});
  return Container({.key = ValueKey<std::string>("saved-question-" + question.questionId),
                    .padding = EdgeInsets::all(10),
                    .margin = EdgeInsets::symmetric(10, 7),
                    .decoration = BoxDecoration{.color = Colors::white,
                                                .borderRadius = BorderRadius::circular(12),
                                                .border = Border::all({.color = Color(0xFFD4D4D4), .width = 1})},
                    .child = Column({.crossAxisAlignment = CrossAxisAlignment::stretch,
                                     .children = {Align({.alignment = Alignments::topRight, .child = bookmark}),
                                                  SizedBox({.height = 10}), text}})});
}

}  // namespace app
