#include "app/screens/test_result/view_result_dialog_box.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "app/api/network_helper.h"
#include "app/blocs/test_result_data/test_result_data_bloc.h"
#include "app/blocs/test_title/test_title_bloc.h"
#include "app/helpers/blank_text.h"
#include "app/helpers/page_route.h"
#include "app/helpers/test_helper.h"
#include "app/helpers/test_ui_type.h"
#include "app/helpers/ui_helper_dialogs.h"
#include "app/models/config/configuration_model.h"
#include "app/models/config/remote_value.h"
#include "app/screens/test_result/new_test_result.h"
#include "app/screens/test_result/result_figures.h"
#include "app/screens/test_result/result_media.h"
#include "app/screens/test_result/test_result.h"
#include "app/screens/test_result/result_cards.h"
#include "app/storage/local_repo.h"
#include "app/ui/buttons.h"
#include "app/ui/web/my_web_view.h"
#include "engine/nav/modal_routes.h"
#include "engine/nav/navigator.h"
#include "engine/widgets/widgets.h"

using namespace engine;

namespace app {

namespace {

namespace figures = result_figures;

constexpr const char* kAssemblyFailed = "Some Error Occurred!";

ViewRef progressRow() {
  return Row({.children = {SizedBox({.width = 28, .height = 28, .child = CircularProgressIndicator({.color = Colors::black, .strokeWidth = 3})}),
                           SizedBox({.width = 16}), Expanded({.child = Text("Generating Report - Please wait")})}});
}

// Everything a result screen is opened with.
struct Assembled {
  std::shared_ptr<TestHelper> helper;
  models::OverviewEntity overview;
  std::optional<models::RankData> rank;
  std::vector<models::TestQuestionSolution> solutions;
  std::optional<std::vector<models::TestQuestionSolution>> translatedSolutions;
  std::vector<models::TopScorersModel> topScorers;
};

class ViewResultDialogBoxState final : public State<ViewResultDialogBox> {
 public:
  void initState() override {
    // Followed from the start, before anything is drawn: a request answered at once is heard too.
    states_ = context().read<TestResultDataBloc>().stream().listen([this](const TestResultDataState& state) { onState(state); });
    lifetime.run([this] { return readConfiguration(); }).detach();
  }
  void dispose() override { states_.cancel(); }

  ViewRef build(BuildContext&) override {
    if (!configuration_) return SizedBox(SizedBoxOptions{});
    ViewRef content = BlocBuilder<TestResultDataBloc>(
        [this](BuildContext&, const TestResultDataState& state) { return this->content(state); },
        {.buildWhen = [](const TestResultDataState&, const TestResultDataState& next) {
          return std::holds_alternative<TestResultDataInitial>(next) || std::holds_alternative<TestResultDataLoading>(next);
        }});
    return Dialog({.backgroundColor = Colors::white,
                   .borderRadius = BorderRadius::circular(12),
                   .child = Padding({.padding = EdgeInsets::all(20), .child = content})});
  }

 private:
  bool resultDeclared() const { return figures::testText(view().testTitleData.showResult) != "0"; }

  Future<void> readConfiguration() {
    auto reading = storage::LocalRepo().getConfiguration();
    auto configuration = co_await std::move(reading);
    if (!configuration) co_return;
    setState([&] { configuration_ = std::move(configuration); });
    // From a card the record is asked for as soon as the dialog shows.
    if (!view().fromSubmission && resultDeclared()) request();
  }

  void request() {
    requested_ = true;
    context().read<TestResultDataBloc>().add(GetTestResultDataEvent{view().testId, view().testTitleData});
  }

  ViewRef content(const TestResultDataState& state) {
    if (!resultDeclared())
      return Column({.crossAxisAlignment = CrossAxisAlignment::stretch,
                     .mainAxisSize = MainAxisSize::min,
                     .children = {Text("Results will be declared soon.", {.style = TextStyle{.fontSize = 16}}), SizedBox({.height = 20}),
                                  PrimaryButton({.onPressed = [this] { close(view().fromSubmission); }, .text = "Dismiss"})}});
    if (!view().fromSubmission || std::holds_alternative<TestResultDataLoading>(state)) return progressRow();
    return Column({.crossAxisAlignment = CrossAxisAlignment::stretch,
                   .mainAxisSize = MainAxisSize::min,
                   .children = {Text("Your test has ended. Please click on View Result to proceed.", {.style = TextStyle{.fontSize = 16}}),
                                SizedBox({.height = 20}),
                                PrimaryButton({.onPressed = [this] { viewResult(); }, .text = "VIEW RESULT"})}});
  }

  void viewResult() {
    if (!view().testTitleData.fromTestMaker)
      context().read<TestTitleBloc>().add(LoadTestTitle{"-1", view().testSeriesId, view().subjectId});
    request();
  }

  void onState(const TestResultDataState& state) {
    if (!requested_ || assembling_) return;
    if (std::holds_alternative<TestResultDataError>(state) || std::holds_alternative<TestResultDataNoData>(state)) {
      auto message = UIHelper::messageSinkFor(context());
      assembling_ = true;
      // After a submission the attempt's page goes too: it cannot be taken up again.
      close(view().fromSubmission);
      message("No Data Found!");
    } else if (const auto* loaded = std::get_if<TestResultDataLoaded>(&state)) {
      // The shared bloc may show loading (and loaded) again while this result is assembled: it
      // opens once.
      assembling_ = true;
      lifetime.run([this, data = loaded->data] { return assemble(data); }).detach();
    }
  }

  Future<void> assemble(std::optional<models::TestResultResponseData> data) {
    const ViewResultDialogBoxOptions o = view();
    const auto configuration = configuration_;
    const auto& testConfig = configuration->testRemoteConfig;
    const bool topScorersOn = isOn(testConfig.TOP_SCORERS_ENABLED);
    const bool classic = testConfig.TEST_RESULT_NEW_UPDATED_UI == "0";
    NetworkHelper network;
    Assembled result;
    bool failed = false;
    try {
      result.helper = std::make_shared<TestHelper>();
      TestHelper::Rows rows, translatedRows;
      const bool local = o.testTitleData.fromTestMaker || !data;
      if (local) {
        if (!o.answerPaper) throw std::runtime_error("no answer paper for a local result");
        rows = result.helper->getTestMakerQuestionsFromAnswerPaper(*o.answerPaper);
      } else {
        auto paperRows = network.getQuestionPaper(data->questions);
        rows = co_await std::move(paperRows);
        if (!isBlank(data->questions2)) {
          auto translated = network.getQuestionPaper(data->questions2);
          translatedRows = co_await std::move(translated);
        }
      }
      models::TestAnswerPaper paper;
      if (o.answerPaper) {
        paper = *o.answerPaper;
      } else {
        auto reading = network.getTestAnswerUrl(data->testAttempt.answerUrl);
        paper = co_await std::move(reading);
      }
      result.overview = result.helper->prepareTestData(o.partialMarking, paper, rows, translatedRows);
      if (o.testTitleData.fromTestMaker) {
        result.solutions = result.helper->getTestMakerSolutionsFromAnswerPaper(paper);
      } else {
        auto solutions = network.getTestSolutions(o.questionsUrl);
        result.solutions = co_await std::move(solutions);
        if (!isBlank(o.questionsUrl2)) {
          auto translated = network.getTestSolutions(o.questionsUrl2);
          result.translatedSolutions = co_await std::move(translated);
        }
        auto readingUser = storage::LocalRepo().getUserId();
        const std::string userId = co_await std::move(readingUser);
        models::Json rankQuery{{"test_id", o.testId},
                               {"user_id", userId},
                               {"marks", figures::scoreValueText(result.overview.score)},
                               {"test_series_id", paper.testSeriesId}};
        auto ranking = network.getUserTestRank(std::move(rankQuery));
        result.rank = co_await std::move(ranking);
        if (topScorersOn) {
          models::Json scorersQuery{{"test_id", o.testId}};
          auto scorers = network.getTopTestScorers(std::move(scorersQuery));
          result.topScorers = co_await std::move(scorers);
        }
      }
    } catch (...) {
      failed = true;
    }
    // Leaving: the dialog, and after a submission the attempt's page, so that nobody is left on
    // a test already submitted.
    auto message = UIHelper::messageSinkFor(context());
    NavigatorState& navigator = close(o.fromSubmission);
    if (failed) {
      message(kAssemblyFailed);
      co_return;
    }
    if (classic) {
      const std::string testId = figures::testText(o.testTitleData.id), seriesId = figures::testText(o.testTitleData.testSeriesId);
      auto group = [&](const TestHelper::QuestionsBySection& questions, models::AnswerSummaryType type) -> ViewRef {
        std::vector<std::pair<std::string, std::vector<models::QuestionDetails>>> sections;
        for (const auto& [name, list] : sectionsInOrder(result.overview, questions)) sections.emplace_back(name, *list);
        return std::make_shared<AnswersSummaryTab>(std::move(sections), result.solutions, testId, seriesId, type);
      };
      std::vector<std::string> captions{"Overview", "Correct", "Incorrect", "Unattempted"};
      Views pages{std::make_shared<TestOverviewTab>(result.overview, result.rank, o.testTitleData),
                  group(result.helper->correctQuestions, models::AnswerSummaryType::correct),
                  group(result.helper->incorrectQuestions, models::AnswerSummaryType::incorrect),
                  group(result.helper->unattemptedQuestions, models::AnswerSummaryType::unattempted)};
      if (topScorersOn) {
        captions.emplace_back("Top Scorers");
        pages.push_back(SingleChildScrollView(std::make_shared<TopScorers>(result.topScorers, std::nullopt, false)));
      }
      navigator.pushReplacement(pageRoute(std::make_shared<TestResult>(std::move(captions), std::move(pages)))).ignore();
    } else {
      navigator.push(pageRoute(std::make_shared<NewTestResult>(NewTestResultOptions{.overview = result.overview,
                                                                                    .topScorers = result.topScorers,
                                                                                    .rank = result.rank,
                                                                                    .test = o.testTitleData,
                                                                                    .solutions = result.solutions,
                                                                                    .translatedSolutions = result.translatedSolutions,
                                                                                    .testHelper = result.helper})))
          .ignore();
    }
  }

  // Takes this dialog away and, with `pageBeneath`, the attempt's page with whatever stands over
  // it (the page it stood on when the attempt's is not known).
  NavigatorState& close(bool pageBeneath) {
    Route* route = ModalRoute::of(context());
    NavigatorState& navigator = *route->navigator();
    std::vector<Route*> leaving{route};
    if (pageBeneath) {
      const auto routes = navigator.routes();
      const auto own = std::find(routes.begin(), routes.end(), route);
      auto attempt = std::find(routes.begin(), routes.end(), view().attemptRoute);
      if (!view().attemptRoute || attempt == routes.end()) attempt = own == routes.begin() ? routes.end() : own - 1;
      for (auto at = attempt; at < routes.end(); ++at)
        if (*at != route) leaving.push_back(*at);
    }
    for (Route* r : leaving) navigator.removeRoute(*r);
    return navigator;
  }

  std::shared_ptr<const ConfigurationModel> configuration_;
  StreamSubscription states_;
  bool requested_ = false;
  bool assembling_ = false;
};

}  // namespace

std::unique_ptr<StateBase> ViewResultDialogBox::createState() const { return std::make_unique<ViewResultDialogBoxState>(); }

void showViewResultAfterSubmission(NavigatorState& navigator, ViewResultDialogBoxOptions options) {
  auto dialog = std::make_shared<ViewResultDialogBox>(std::move(options));
  navigator.push(std::make_shared<DialogRoute>(DialogRoute::Options{.builder = [dialog](BuildContext&) -> ViewRef { return dialog; },
                                                                    .barrierDismissible = false}))
      .ignore();
}

Future<void> TestHelper::viewResult(BuildContext& context, std::string seriesId, std::string subjectId, models::TestTitleData test) {
  if (figures::testText(test.showResult) == "0") {
    UIHelper::showMessage(context, "Result not yet declared");
    co_return;
  }
  if (TestUIType::fromValue(models::asText(test.uiType.json())).value == TestUIType::webview) {
    auto building = generateUrlForWebview(test, true);
    const auto address = co_await std::move(building);
    if (address && !address->empty()) {
      moveTo(context, std::make_shared<MyWebView>(*address, MyWebViewOptions{.showAppBar = true, .horizontalPadding = 0}));
      co_return;
    }
  }
  auto dialog = std::make_shared<ViewResultDialogBox>(ViewResultDialogBoxOptions{.testId = figures::testText(test.id),
                                                                                 .testTitleData = test,
                                                                                 .subjectId = subjectId,
                                                                                 .testSeriesId = seriesId,
                                                                                 .fromSubmission = false,
                                                                                 .partialMarking = figures::testText(test.partialMarking),
                                                                                 .questionsUrl = figures::testText(test.testQuestionsUrl),
                                                                                 .questionsUrl2 = figures::testText(test.testQuestionsUrl2)});
  ShowDialogOptions options{.builder = [dialog](BuildContext&) -> ViewRef { return dialog; }, .barrierDismissible = false};
  showDialog(context, std::move(options)).ignore();
}

}  // namespace app
