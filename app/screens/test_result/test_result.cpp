#include "app/screens/test_result/test_result.h"

#include <nlohmann/json.hpp>

#include "app/helpers/page_route.h"
#include "app/screens/test_result/result_cards.h"
#include "app/screens/test_result/result_figures.h"
#include "app/screens/test_result/result_media.h"
#include "app/screens/test_result/show_solution.h"
#include "app/ui/custom_scaffold.h"
#include "app/ui/state_views.h"
#include "app/ui/test_html/test_html_widget_selector.h"
#include "engine/views/theme.h"
#include "engine/widgets/expansion_tile.h"
#include "engine/widgets/widgets.h"

using namespace engine;

namespace app {

namespace figures = result_figures;
using models::AnswerSummaryType;

Color groupColour(AnswerSummaryType group) {
  switch (group) {
    case AnswerSummaryType::correct: return result_colours::correct;
    case AnswerSummaryType::incorrect: return result_colours::incorrect;
    case AnswerSummaryType::unattempted: return result_colours::unattempted;
    case AnswerSummaryType::all: return Color(0xFF00BCD4);
  }
  return result_colours::unattempted;
}

std::vector<std::pair<std::string, std::string>> overviewRows(const models::OverviewEntity& overview,
                                                              const std::optional<models::RankData>& rank,
                                                              const models::TestTitleData& test) {
  std::vector<std::pair<std::string, std::string>> rows{{"score", "Your Score : " + figures::scoreText(overview)}};
  if (figures::testText(test.showRank) != "0") rows.emplace_back("rank", "Rank : " + figures::rankText(rank));
  rows.emplace_back("percentile", "Percentile : " + figures::percentileText(rank));
  rows.emplace_back("correct", "Correct : " + std::to_string(overview.correct));
  rows.emplace_back("incorrect", "Incorrect : " + std::to_string(overview.incorrect));
  rows.emplace_back("unattempted", "Unattempted : " + std::to_string(overview.unattempted));
  rows.emplace_back("accuracy", "Accuracy : " + figures::accuracyText(overview.correct, overview.incorrect));
  return rows;
}

namespace {

class TestResultState final : public State<TestResult> {
 public:
  void initState() override { _tabController = std::make_unique<TabController>(static_cast<int>(view().pages.size())); }

  ViewRef build(BuildContext&) override {
    std::vector<Tab> tabs;
    for (const auto& caption : view().captions) tabs.push_back(Tab{.text = caption});
    return CustomScaffold(
        {.body = Column({.crossAxisAlignment = CrossAxisAlignment::stretch,
                         .children = {TabBar({.controller = _tabController.get(),
                                              .tabs = std::move(tabs),
                                              .isScrollable = true,
                                              .labelColor = Colors::black,
                                              .unselectedLabelColor = Color(0xFF757575),
                                              .indicatorColor = Colors::black}),
                                      Expanded({.child = TabBarView({.controller = _tabController.get(), .children = view().pages})})}}),
         .backgroundColor = Colors::white,
         .title = "Results"});
  }

 private:
  std::unique_ptr<TabController> _tabController;
};

}  // namespace

std::unique_ptr<StateBase> TestResult::createState() const { return std::make_unique<TestResultState>(); }

ViewRef TestOverviewTab::build(BuildContext& context) const {
  Views stats{Text("Question Stats", {.style = TextStyle{.fontSize = 17, .fontWeight = FontWeight::bold}}), SizedBox({.height = 10})};
  for (const auto& [name, line] : overviewRows(overview, rank, test))
    stats.push_back(Padding({.padding = EdgeInsets::symmetric(0, 5),
                             .child = Row({.children = {Container({.width = 34,
                                                                   .height = 34,
                                                                   .padding = EdgeInsets::all(6),
                                                                   .decoration = BoxDecoration{.color = Color(0xFFEFF4FF), .shape = BoxShape::circle},
                                                                   .child = Image::asset("assets/images/" + name + ".png", {.width = 22, .height = 22})}),
                                                        SizedBox({.width = 12}), Expanded({.child = Text(line, {.style = TextStyle{.fontSize = 15}})})}})}));
  stats.push_back(SizedBox({.height = 6}));
  // Sharing a result has no destination in this edition.
  stats.push_back(Align({.alignment = Alignments::centerLeft, .child = OutlinedButton({.onPressed = [] {}, .child = Text("Share")})}));
  for (auto& media : solutionMedia(context, test, "")) stats.push_back(std::move(media));
  stats.push_back(std::make_shared<QuestionAttemptColumnGraph>(overview));

  Views page{Card({.color = Colors::white,
                   .margin = EdgeInsets::symmetric(12, 8),
                   .borderRadius = BorderRadius::circular(10),
                   .child = Padding({.padding = EdgeInsets::all(14),
                                     .child = Column({.crossAxisAlignment = CrossAxisAlignment::stretch,
                                                      .mainAxisSize = MainAxisSize::min,
                                                      .children = std::move(stats)})})}),
             std::make_shared<SemiDoughnutChart>(overview),
             Padding({.padding = EdgeInsets::symmetric(14, 8),
                      .child = Text("Section Stats", {.style = TextStyle{.fontSize = 17, .fontWeight = FontWeight::bold}})})};
  if (overview.sectionOverviewEntityList.empty())
    page.push_back(NoData({.message = "No Section data available"}));
  else
    for (const auto& section : overview.sectionOverviewEntityList) page.push_back(std::make_shared<SectionStatsCard>(section));
  return SingleChildScrollView(Column({.crossAxisAlignment = CrossAxisAlignment::stretch, .mainAxisSize = MainAxisSize::min, .children = std::move(page)}));
}

namespace {

class AnswersSummaryTabState final : public State<AnswersSummaryTab> {
 public:
  void initState() override {
    lifetime.run([this] { return readSwitch(); }).detach();
  }

  ViewRef build(BuildContext& context) override {
    const Color colour = groupColour(view().group);
    Views entries;
    for (const auto& [name, questions] : view().sections) {
      if (questions.empty()) continue;
      Views rows;
      for (std::size_t i = 0; i < questions.size(); ++i) {
        if (i > 0) rows.push_back(Divider(DividerOptions{}));
        rows.push_back(questionRow(context, questions, static_cast<int>(i), colour));
      }
      entries.push_back(ExpansionTile({.title = Text(name, {.style = TextStyle{.fontSize = 15, .fontWeight = FontWeight::bold}}),
                                       .subtitle = Padding({.padding = EdgeInsets::only(0, 6, 0, 0),
                                                            .child = Container({.height = 3, .color = colour})}),
                                       .children = std::move(rows)}));
    }
    return SingleChildScrollView(Column({.crossAxisAlignment = CrossAxisAlignment::stretch, .mainAxisSize = MainAxisSize::min, .children = std::move(entries)}));
  }

 private:
  Future<void> readSwitch() {
    auto reading = webviewInTestIos();
    const bool on = co_await std::move(reading);
    if (on) setState([this] { webviewInTestIos_ = true; });
  }

  ViewRef questionRow(BuildContext& context, const std::vector<models::QuestionDetails>& questions, int index, Color colour) {
    const auto& question = questions[static_cast<std::size_t>(index)];
    const double width = MediaQuery::of(context).size.width * 0.7;
    auto open = [this, &context, questions, index] {
      moveTo(context, std::make_shared<ShowSolution>(ShowSolutionOptions{.questions = questions,
                                                                         .index = index,
                                                                         .group = view().group,
                                                                         .solutions = view().solutions,
                                                                         .testId = view().testId,
                                                                         .testSeriesId = view().testSeriesId}));
    };
    return Padding({.padding = EdgeInsets::symmetric(16, 8),
                    .child = Row({.crossAxisAlignment = CrossAxisAlignment::start,
                                  .children = {Container({.width = 30,
                                                          .height = 30,
                                                          .decoration = BoxDecoration{.color = colour, .shape = BoxShape::circle},
                                                          .alignment = Alignments::center,
                                                          .child = Text(std::to_string(question.questionNumber),
                                                                        {.style = TextStyle{.color = Colors::white, .fontSize = 12}})}),
                                               SizedBox({.width = 12}),
                                               SizedBox({.width = width,
                                                         .child = Column({.crossAxisAlignment = CrossAxisAlignment::start,
                                                                          .mainAxisSize = MainAxisSize::min,
                                                                          .children = {TestHtmlWidgetSelector({.html = question.question,
                                                                                                               .renderInWebView = webviewInTestIos_}),
                                                                                       TextButton({.onPressed = open,
                                                                                                   .child = Text("See Full Solution",
                                                                                                                 {.style = TextStyle{.fontSize = 12}})})}})})}})});
  }

  bool webviewInTestIos_ = false;
};

}  // namespace

std::unique_ptr<StateBase> AnswersSummaryTab::createState() const { return std::make_unique<AnswersSummaryTabState>(); }

}  // namespace app
