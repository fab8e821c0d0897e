#pragma once

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "app/blocs/end_test_attempt/end_test_attempt_bloc.h"
#include "app/blocs/is_attempted/is_attempted_bloc.h"
#include "app/blocs/question_number/question_number_bloc.h"
#include "app/blocs/test_paper/test_paper_bloc.h"
#include "app/blocs/translation_question/translation_question_bloc.h"
#include "app/config/flavor_config.h"
#include "app/helpers/test_helper.h"
#include "app/models/tests/test_title_response_model.h"
#include "app/screens/test_screen/test_screen.h"
#include "app/screens/test_screen/timer_section_widget.h"
#include "app/storage/local_repo.h"
#include "engine/nav/route.h"
#include "engine/widgets/widgets.h"
#include "app/ui/state_views.h"
#include "tests/app/models/tests/question_rows.h"
#include "tests/app/screens/logged_screen_fixture.h"

namespace app::testing {

// The attempt screen of a sample test under the attempt's app-wide blocs, against the devserver.
class TestScreenFixture : public LoggedScreenFixture {
 protected:
  // "Full Mock 1": 10+10 minutes, sections Quantitative Aptitude (1-3; 1 a typed answer, 3 with
  // maths) and Reasoning (4-5), a Hindi paper, pause allowed.
  models::TestTitleData sampleTest() {
    auto tests = wait(network.getTestSeries(
        models::Json{{"start", "-1"}, {"testseriesid", "31"}, {"userid", "101"}, {"subject_id", "311"}}));
    return tests.testTitles.at(0);
  }
  static models::JsonValue value(const char* text) { return models::JsonValue(models::Json(text)); }

  engine::Views attemptProviders() {
    return {provide<TestPaperBloc>(), provide<EndTestAttemptBloc>(),
            engine::BlocProvider<QuestionNumberBloc>({.create = [](engine::BuildContext&) { return std::make_shared<QuestionNumberBloc>(); }}),
            engine::BlocProvider<IsAttemptedBloc>({.create = [](engine::BuildContext&) { return std::make_shared<IsAttemptedBloc>(); }}),
            engine::BlocProvider<TranslationQuestionBloc>(
                {.create = [](engine::BuildContext&) { return std::make_shared<TranslationQuestionBloc>(); }})};
  }
  static engine::ViewRef attemptScreen(models::TestTitleData test, std::shared_ptr<const ConfigurationModel> configuration) {
    return std::make_shared<TestScreen>(
        TestScreenOptions{.testTitleData = std::move(test), .subjectId = "311", .configuration = std::move(configuration)});
  }
  void open(models::TestTitleData test, std::shared_ptr<const ConfigurationModel> configuration = {}) {
    showUnder(attemptProviders(), attemptScreen(std::move(test), std::move(configuration)));
  }
  // The attempt over a page of its own, as the series page it is opened from.
  void openOverAPage(models::TestTitleData test, std::shared_ptr<const ConfigurationModel> configuration = {}) {
    showUnder(attemptProviders(), engine::Scaffold({.body = engine::Text("series page")}));
    tester->navigator().push(std::make_shared<engine::PageRoute>(engine::PageRouteOptions{
        .builder = [screen = attemptScreen(std::move(test), std::move(configuration))](engine::BuildContext&) { return screen; }})).ignore();
    ASSERT_TRUE(pumpUntilShown(engine::find::textContaining("Question: 1/"))) << tester->dumpTree();
  }
  void openAndWait(models::TestTitleData test, std::shared_ptr<const ConfigurationModel> configuration = {}) {
    open(std::move(test), std::move(configuration));
    ASSERT_TRUE(pumpUntilShown(engine::find::textContaining("Question: 1/"))) << tester->dumpTree();
  }

  // A generated practice test of one section of `count` questions of which at most `limit` may
  // be answered, given to the attempt as the generation would.
  void openGenerated(int count, std::int64_t limit) {
    models::TestAnswerSection section;
    section.sectionId = "G", section.sectionTitle = "Practice", section.maxQuestion = limit;
    section.questions = TestHelper().getQuestionDetailsList(generatedRows("g", "G", count), 1);
    openGenerated({section}, "20");
  }
  static std::vector<models::TestQuestionPaperResponse> generatedRows(const std::string& prefix, const std::string& sectionId, int count) {
    std::vector<models::TestQuestionPaperResponse> rows;
    for (int i = 1; i <= count; ++i) rows.push_back(testing::questionRow(prefix + std::to_string(i), sectionId));
    return rows;
  }
  void openGenerated(std::vector<models::TestAnswerSection> sections, const char* time) {
    auto test = sampleTest();
    test.fromTestMaker = true;
    test.time = value(time);
    test.attemptMandatory = value("0");
    open(test);
    ASSERT_TRUE(pumpUntilShown(engine::find::byType<NoData>()));  // no generation on the sample back-end
    tester->pump(std::chrono::seconds(3));
    bloc<TestPaperBloc>().add(GetTestMakerJsonModelEvent{test, "40.0", std::move(sections)});
    ASSERT_TRUE(pumpUntilShown(engine::find::textContaining("Question: 1/")));
  }

  std::string questionShown() {
    tester->pump();
    std::string all;
    for (const auto& t : tester->visibleTexts())
      if (t.rfind("Question: ", 0) == 0) return t;
    for (auto* e : tester->all(engine::find::textContaining("Question: ")))
      all += dynamic_cast<const engine::Text&>(e->view()).data + ";";
    return "not shown (" + all + ")";
  }
  std::int64_t currentNumber() {
    return std::get<CurrentQuestionNumberState>(bloc<QuestionNumberBloc>().state()).currentQuestionNumber;
  }
  template <class B>
  B& bloc() {
    return tester->element(engine::find::byType<TestScreen>()).template read<B>();
  }
  // Whether the message is on screen now; the message is then let go.
  bool shows(const std::string& message) {
    tester->pump();
    const bool shown = tester->exists(engine::find::text(message));
    tester->pump(std::chrono::seconds(3));
    return shown;
  }
  engine::Finder withTooltip(const std::string& tooltip) {
    return engine::find::byPredicate("tooltip " + tooltip, [tooltip](const engine::Element& e) {
      auto* button = dynamic_cast<const engine::IconButton*>(&e.view());
      return button && button->tooltip == tooltip;
    });
  }
  // A text drawn by the rich-text renderer (question and option texts).
  static engine::Finder htmlText(const std::string& plain) {
    return engine::find::byPredicate("html " + plain, [plain](const engine::Element& e) {
      auto* html = dynamic_cast<const engine::Html*>(&e.view());
      return html && html->plainText() == plain;
    });
  }
  // A tap, and what it sets off (bloc events, the next frame).
  void press(const engine::Finder& finder) {
    tester->tap(finder);
    settle();
  }
  // Changes to the attempt show once they are kept: the store's writes are waited for too.
  void settle() {
    loop.runUntilIdle();
    wait(storage::LocalRepo::settle());
    loop.runUntilIdle();
    tester->pump();
  }
  std::string timeLeft() const {
    for (const auto& t : tester->visibleTexts())
      if (t.size() == 8 && t[2] == ':' && t[5] == ':') return t;
    return "";
  }
};

}  // namespace app::testing
