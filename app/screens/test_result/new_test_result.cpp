/*
 * Builds the screen of an analysed test result as one scrolling column of cards. NewTestResult
 * copies its options, asks the TestResultBloc for the analysis and lays the column out again as
 * the bloc's states arrive: a loading view while it waits, then the cards made from the options,
 * joined by the analysis cards once a loaded state carries them. The cards turn their data into
 * text through result_figures and share the small layout helpers here. RankPredictor is the one
 * with state of its own, the rank text and the ruler's controller.
 */
#include "app/screens/test_result/new_test_result.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "app/blocs/test_result/test_result_bloc.h"
#include "app/config/flavor_config.h"
#include "app/helpers/page_route.h"
#include "app/screens/test_result/answer_summary.h"
#include "app/screens/test_result/result_cards.h"
#include "app/screens/test_result/result_figures.h"
#include "app/screens/test_result/result_media.h"
#include "app/ui/custom_scaffold.h"
#include "app/ui/state_views.h"
#include "engine/views/theme.h"
#include "engine/widgets/ruler_picker.h"
#include "engine/widgets/widgets.h"

using namespace engine;

namespace app {

namespace figures = result_figures;
namespace colours = result_colours;

namespace {

ViewRef heading(const std::string& text) {
  return Text(text, {.style = TextStyle{.fontSize = 17, .fontWeight = FontWeight::bold}});
}

// The horizontal margin of 12 and the padding of 14 take 2 × (12 + 14) = 52 from the width on
// offer. RankPredictorState subtracts that same 52 to size its ruler, so the two have to change
// together.
ViewRef card(Views children, std::optional<Key> key = std::nullopt) {
  return Card({.key = key.value_or(Key{}),
               .color = Colors::white,
               .margin = EdgeInsets::symmetric(12, 6),
               .borderRadius = BorderRadius::circular(12),
               .child = Padding({.padding = EdgeInsets::all(14),
                                 .child = Column({.crossAxisAlignment = CrossAxisAlignment::stretch,
                                                  .mainAxisSize = MainAxisSize::min,
                                                  .children = std::move(children)})})});
}

// Replaces the charts' built-in legend, which is switched off where this row is used. It must go
// on naming the same colour constants as countSlices, or the labels would no longer fit the
// slices; the order of the entries is free to differ.
ViewRef legendRow() {
  auto entry = [](Color colour, const char* label) {
    return Row({.mainAxisSize = MainAxisSize::min,
                .children = {Container({.width = 15, .height = 15, .decoration = BoxDecoration{.color = colour, .borderRadius = BorderRadius::circular(3)}}),
                             SizedBox({.width = 5}), Text(label, {.style = TextStyle{.fontSize = 12}}), SizedBox({.width = 12})}});
  };
  return Center({.child = Wrap({.children = {entry(colours::chartCorrect, "Correct"), entry(colours::chartIncorrect, "Incorrect"),
                                             entry(colours::chartUnattempted, "Unattempted")}})});
}

// Unattempted, incorrect and correct, in that order, sized by their counts and labelled with
// them written as reals.
ChartSeries countSlices(const models::OverviewEntity& overview, ChartKind kind) {
  // The casts are explicit because a braced initialiser does not accept an integer variable where
  // a double is wanted. The raw counts serve as slice sizes, with no percentages worked out here:
  // 5 unattempted, 10 incorrect and 15 correct give the correct slice half of the chart.
  ChartSeries slices{.name = "Questions",
                     .kind = kind,
                     .points = {{"Unattempted", static_cast<double>(overview.unattempted), colours::chartUnattempted},
                                {"Incorrect", static_cast<double>(overview.incorrect), colours::chartIncorrect},
                                {"Correct", static_cast<double>(overview.correct), colours::chartCorrect}}};
  for (auto& point : slices.points) point.valueText = figures::realText(point.value);
  return slices;
}

}  // namespace

// The order of the list is the order on screen. With rank data there are seven tiles, without it
// five, as Rank and Percentile drop out between the score and the counts.
std::vector<StatTile> questionStatTiles(const models::OverviewEntity& overview, const std::optional<models::RankData>& rank) {
  std::vector<StatTile> tiles{{"Your Score", figures::scoreText(overview), "assets/images/result_score.png"}};
  if (rank) {
    tiles.push_back({"Rank", figures::rankText(rank), "assets/images/result_rank.png"});
    tiles.push_back({"Percentile", figures::percentileText(rank), "assets/images/result_percentile.png"});
  }
  tiles.push_back({"Correct", std::to_string(overview.correct), "assets/images/result_correct_ques.png"});
  tiles.push_back({"Incorrect", std::to_string(overview.incorrect), "assets/images/result_incorrect_ques.png"});
  tiles.push_back({"Unattempted", std::to_string(overview.unattempted), "assets/images/result_unattempted_ques.png"});
  // Accuracy is worked out from the answered questions alone, so the unattempted count has no
  // influence on it.
  tiles.push_back({"Accuracy", figures::accuracyText(overview.correct, overview.incorrect), "assets/images/result_accuracy.png"});
  return tiles;
}

ViewRef QuestionStats::build(BuildContext& context) const {
  Views tiles;
  // The fixed width keeps the tiles equally wide whatever their text. With the Wrap's spacing of
  // 8, three in a row need 3 × 96 + 2 × 8 = 304.
  for (const auto& tile : questionStatTiles(overview, rank))
    tiles.push_back(SizedBox({.width = 96,
                              .child = Column({.mainAxisSize = MainAxisSize::min,
                                               .children = {Container({.width = 44,
                                                                       .height = 44,
                                                                       .padding = EdgeInsets::all(9),
                                                                       .decoration = BoxDecoration{.color = Color(0xFFEFF4FF), .borderRadius = BorderRadius::circular(10)},
                                                                       .child = Image::asset(tile.icon, {.width = 26, .height = 26})}),
                                                            SizedBox({.height = 4}),
                                                            Text(tile.value, {.style = TextStyle{.fontSize = 14, .fontWeight = FontWeight::bold}, .textAlign = TextAlign::center}),
                                                            Text(tile.label, {.style = TextStyle{.color = Color(0xFF757575), .fontSize = 12}, .textAlign = TextAlign::center})}})}));
  Views parts{heading("Question Stats"), SizedBox({.height = 10}),
              Center({.child = Wrap({.spacing = 8, .runSpacing = 12, .children = std::move(tiles)})}),
              Divider(DividerOptions{}),
              SizedBox({.height = 220,
                        .child = Chart({.key = ValueKey<std::string>("question-stats-chart"),
                                        .series = {countSlices(overview, ChartKind::doughnut)},
                                        .showLegend = false})}),
              legendRow()};
  // Media views go below the legend in the order solutionMedia returns them; when it returns none,
  // the card ends at the legend. They are moved, as nothing reads the returned list again.
  for (auto& media : solutionMedia(context, test, figures::testText(test.saveFlag))) parts.push_back(std::move(media));
  return card(std::move(parts));
}

// Shares countSlices with QuestionStats, so both charts hold the same points and one legend fits
// both; the chart kind and the key are what differ.
ViewRef TimeStats::build(BuildContext&) const {
  return card({heading("Time Stats"), SizedBox({.height = 8}), legendRow(),
               SizedBox({.height = 220,
                         .child = Chart({.key = ValueKey<std::string>("time-stats-pie"),
                                         .series = {countSlices(overview, ChartKind::pie)},
                                         .showLegend = false})})});
}

ViewRef SectionWiseStats::build(BuildContext&) const {
  // Expanded gives the three groups equal thirds of the row. timeText is the formatter the cards
  // in result_cards.cpp use too, so times read alike in both places.
  auto group = [](const char* label, std::int64_t count, Color colour, std::int64_t seconds) {
    return Expanded({.child = Column({.mainAxisSize = MainAxisSize::min,
                                      .children = {Text(label, {.style = TextStyle{.fontSize = 12}}),
                                                   Text(std::to_string(count), {.style = TextStyle{.color = colour, .fontSize = 16, .fontWeight = FontWeight::bold}}),
                                                   Text("In " + timeText(seconds), {.style = TextStyle{.color = Color(0xFF757575), .fontSize = 11}})}})});
  };
  // The name gets the width that the marks circle leaves, and is cut with an ellipsis after two
  // lines, so a long one can't push the circle out of the row.
  return card({Row({.children = {Expanded({.child = Text(section.sectionName, {.style = TextStyle{.fontSize = 15, .fontWeight = FontWeight::bold},
                                                                              .maxLines = 2,
                                                                              .overflow = TextOverflow::ellipsis})}),
                                 Container({.width = 64,
                                            .height = 64,
                                            .decoration = BoxDecoration{.color = Color(0xFFE3F2FD), .shape = BoxShape::circle},
                                            .alignment = Alignments::center,
                                            .child = Column({.mainAxisAlignment = MainAxisAlignment::center,
                                                             .mainAxisSize = MainAxisSize::min,
                                                             .children = {Text("Marks", {.style = TextStyle{.fontSize = 11}}),
                                                                          Text(figures::scoreValueText(section.score), {.style = TextStyle{.fontWeight = FontWeight::bold}})}})})}}),
               SizedBox({.height = 8}), Text("Section Question Stats", {.style = TextStyle{.color = Color(0xFF757575), .fontSize = 13}}),
               SizedBox({.height = 6}),
               Row({.children = {group("Correct", section.correct, colours::correct, section.correctAnswerTimeConsumed),
                                 group("Incorrect", section.incorrect, colours::incorrect, section.wrongAnswerTimeConsumed),
                                 group("Unattempted", section.unattempted, Colors::black, section.unAttemptedAnswerTimeConsumed)}})});
}

ViewRef MarkDistribution::build(BuildContext&) const {
  // Points follow the order of the buckets; nothing here sorts them. Each bucket adds one point
  // even when data is absent: a missing count is plotted as 0 and a missing upper mark leaves the
  // label empty.
  ChartSeries line{.name = "Students", .kind = ChartKind::line, .color = Color(0xFF1E88E5)};
  for (const auto& bucket : buckets) {
    // A count that is not a number counts as no students.
    const double count = bucket.count ? figures::realOf(models::Json(*bucket.count)).value_or(0) : 0;
    line.points.push_back({bucket.toMarks.value_or(""), count});
  }
  return card({heading("Mark Distribution"), SizedBox({.height = 8}),
               SizedBox({.height = 220,
                         .child = Chart({.key = ValueKey<std::string>("mark-distribution-chart"),
                                         .series = {line},
                                         .showLegend = false,
                                         .showLabels = true,
                                         .tooltipOnTap = true})})});
}

namespace {

// Holds what must outlast a rebuild, while the rows stay in the view and are read through view()
// when needed. Moving the ruler looks up the new rank inside setState, which brings on the build
// that shows it.
class RankPredictorState final : public State<RankPredictor> {
 public:
  // Replaces the initial "0" before the first build, so the card shows a rank drawn from the rows
  // before the ruler is touched.
  void initState() override { rankText_ = figures::initialRank(view().rows); }

  ViewRef build(BuildContext& context) override {
    const double width = MediaQuery::of(context).size.width;
    const auto upper = figures::rulerUpperEnd(view().rows);
    // The ruler is as wide as the screen less the 52 that card takes for margin and padding: a
    // width of 360 leaves 308, and the lower bound of 0 keeps a very narrow screen from giving a
    // negative width. With a step of 0.1 and a label every 10 ticks, labels stand 10 × 0.1 = 1
    // mark apart, so labelOf prints whole numbers.
    return card({heading("Rank Predictor"), SizedBox({.height = 8}),
                 Center({.child = Text("Rank " + rankText_,
                                       {.key = ValueKey<std::string>("predicted-rank"),
                                        .style = TextStyle{.color = Colors::blue, .fontSize = 16, .fontWeight = FontWeight::bold}})}),
                 SizedBox({.height = 8}),
                 RulerPicker({.key = ValueKey<std::string>("rank-ruler"),
                              .controller = &rulerPickerController,
                              .min = 0,
                              .max = static_cast<double>(upper),
                              .step = 0.1,
                              .width = std::max(0.0, width - 52),
                              .height = 56,
                              .tickSpacing = 8,
                              .labelEvery = 10,
                              .markerColor = Colors::blue,
                              .labelOf = [](double value) { return std::to_string(static_cast<long long>(value)); },
                              .onValueChanged = [this](double value) {
                                // The fraction is cut off before the lookup, so 49.9 is looked up
                                // as 49 and the rank can change only as the ruler crosses a whole
                                // mark.
                                setState([&] { rankText_ = figures::rankForMarks(view().rows, std::trunc(value)); });
                              }})});
  }

 private:
  // Kept in the state because build passes its address to the RulerPicker. Made inside build it
  // would start again at 50 with each rank change, and it has to outlive the picker that points to
  // it.
  RulerPickerController rulerPickerController{50};
  std::string rankText_ = "0";
};

}  // namespace

std::unique_ptr<StateBase> RankPredictor::createState() const { return std::make_unique<RankPredictorState>(); }

ViewRef CompareWithToppers::build(BuildContext&) const {
  // Header tints are opaque, while bar tints have an alpha of 0x55, which is 85 of 255 or a third,
  // so a bar shades its cell only lightly.
  struct Tint {
    Color header, bar;
  };
  const Tint you{Color(0xFFBBDEFB), Color(0x553F8EFC)}, topper{Color(0xFFC8E6C9), Color(0x5523C221)},
      average{Color(0xFFFFE0B2), Color(0x55FF9800)};
  // The bar fills the cell from the left by its share.
  auto barOf = [](double share, Color bar) -> ViewRef {
    // The share is turned into thousandths because flex factors are whole numbers: 0.25 gives 250
    // filled and 750 empty. Shares that round to 0 or 1000, such as 0.0004 or 0.9996, take the
    // early returns, so the Row is built only with both factors between 1 and 999.
    const int filled = static_cast<int>(std::lround(share * 1000));
    if (filled <= 0) return SizedBox(SizedBoxOptions{});
    if (filled >= 1000) return Container({.color = bar});
    return Row({.crossAxisAlignment = CrossAxisAlignment::stretch,
                .children = {Expanded({.flex = filled, .child = Container({.color = bar})}), Expanded({.flex = 1000 - filled, .child = SizedBox(SizedBoxOptions{})})}});
  };
  auto cell = [barOf](const figures::CompareCell& c, Color bar) {
    // An infinite or NaN ratio, as a division by zero gives, counts as a full bar. The check has
    // to precede the clamp, which would not bring a NaN into range. Finite ratios are held between
    // 0 and 1: 1.3 fills the cell and -0.2 leaves it empty. The text beside the ratio is not
    // touched.
    const double share = std::clamp(std::isfinite(c.ratio) ? c.ratio : 1.0, 0.0, 1.0);
    // A Stack paints its children in order, so the bar has to come first to lie behind the text.
    return Expanded({.child = SizedBox({.height = 50,
                                        .child = Stack({.children = {Positioned::fill(barOf(share, bar)),
                                                                     Center({.child = Text(c.text, {.style = TextStyle{.fontSize = 12}})})}})})});
  };
  auto headerCell = [](const std::string& text, std::optional<Color> tint) {
    return Expanded({.child = Container({.height = 36, .color = tint, .alignment = Alignments::center,
                                         .child = Text(text, {.style = TextStyle{.fontWeight = FontWeight::bold}})})});
  };
  auto bordered = [](ViewRef row) {
    return Container({.decoration = BoxDecoration{.border = Border{.bottom = BorderSide{.color = Color(0xFFE0E0E0)}}}, .child = std::move(row)});
  };
  // The header and the data rows each hold four Expanded cells of equal flex, which is what lines
  // the columns up. A column added to one has to be added to the other.
  Views table{bordered(Row({.children = {headerCell("", std::nullopt), headerCell("You", you.header), headerCell("Topper", topper.header),
                                         headerCell("Average", average.header)}}))};
  for (const auto& row : figures::compareRows(compare, overview))
    table.push_back(bordered(Row({.children = {Expanded({.child = Padding({.padding = EdgeInsets::symmetric(6, 0),
                                                                           .child = Text(row.label, {.style = TextStyle{.fontWeight = FontWeight::bold}})})}),
                                               cell(row.you, you.bar), cell(row.topper, topper.bar), cell(row.average, average.bar)}})));
  return card({heading("Comparison"), SizedBox({.height = 8}),
               Container({.decoration = BoxDecoration{.border = Border::all({.color = Color(0xFFE0E0E0)})},
                          .child = Column({.crossAxisAlignment = CrossAxisAlignment::stretch, .mainAxisSize = MainAxisSize::min, .children = std::move(table)})})});
}

ViewRef NewTestResult::build(BuildContext& context) const {
  // Each build asks for the analysis afresh, as the screen has no state of its own.
  context.read<TestResultBloc>().add(LoadTestResult{figures::testText(test.id)});
  // Carries the flag from buildWhen, which writes it, to the builder, which reads it. Both lambdas
  // outlive this call, so each holds a share of a heap value instead of a reference to a local. A
  // new build starts again from false.
  auto webview = std::make_shared<bool>(false);
  // Copies the options part of this view, so the builder does not depend on the view object still
  // existing when a later state arrives.
  const NewTestResultOptions o = *this;
  ViewRef body = BlocBuilder<TestResultBloc>(
      [o, webview](BuildContext& context, const TestResultState& state) -> ViewRef {
        // Loading is the one state that replaces the whole column. In the others, the no-data
        // state included, the cards made from the options are shown even though the analysis is
        // absent.
        if (std::holds_alternative<TestResultLoading>(state)) return std::make_shared<Loading>();
        Views column{Container({.padding = EdgeInsets::only(0, 8, 0, 8), .color = Color(0xFF1E4FD8),
                                .child = std::make_shared<QuestionStats>(o.overview, o.rank, o.test)}),
                     std::make_shared<TimeStats>(o.overview)};
        // Without top scorers the whole card goes, See More included. Otherwise it shows at most 3
        // rows in place, and the tap opens the same view as a page with no limit, using the
        // handler's own copy of the rows.
        if (!o.topScorers.empty())
          column.push_back(card({heading("Top Scorers"), std::make_shared<TopScorers>(o.topScorers, 3, false),
                                 InkWell({.onTap = [&context, rows = o.topScorers] { moveTo(context, std::make_shared<TopScorers>(rows, std::nullopt, true)); },
                                          .child = Container({.height = 40, .color = Color(0xFFE3F2FD), .alignment = Alignments::center,
                                                              .child = Text("See More", {.style = TextStyle{.color = Colors::blue, .fontWeight = FontWeight::bold}})})})}));
        // The section cards read the overview and not the loaded result, yet they appear together
        // with the analysis cards. The pointer reaches into the state of this call, so the cards
        // take copies of what they need.
        if (const auto* loaded = std::get_if<TestResultLoaded>(&state)) {
          column.push_back(Padding({.padding = EdgeInsets::symmetric(14, 8), .child = heading("Section wise stats")}));
          if (o.overview.sectionOverviewEntityList.empty())
            column.push_back(NoData({.message = "No Section data available"}));
          for (const auto& section : o.overview.sectionOverviewEntityList) column.push_back(std::make_shared<SectionWiseStats>(section));
          column.push_back(std::make_shared<MarkDistribution>(loaded->result.marksDistData));
          column.push_back(std::make_shared<RankPredictor>(loaded->result.rankPredictor));
          column.push_back(std::make_shared<CompareWithToppers>(loaded->result.compare, o.overview));
        }
        // Solutions are left out when showSolutions reads as "0" or when there is no helper; other
        // texts, an empty one included, let them through. The flag is read as the column is built,
        // so AnswerSummary gets the value recorded last.
        if (figures::testText(o.test.showSolutions) != "0" && o.testHelper)
          column.push_back(std::make_shared<AnswerSummary>(AnswerSummaryOptions{.testHelper = o.testHelper,
                                                                                .solutions = o.solutions,
                                                                                .translatedSolutions = o.translatedSolutions,
                                                                                .webviewInTestIos = *webview,
                                                                                .test = o.test,
                                                                                .showAllTab = FlavorConfig::instance().showAllTabInTestResult}));
        return SingleChildScrollView(Column({.crossAxisAlignment = CrossAxisAlignment::stretch, .mainAxisSize = MainAxisSize::min, .children = std::move(column)}));
      },
      {.buildWhen = [webview](const TestResultState&, const TestResultState& next) {
        // The predicate serves to look at the incoming state, not to hold back rebuilds, hence the
        // constant true. Only the loading and no-data states are read for the flag; when a loaded
        // state follows, the value recorded before it stays in force.
        if (const auto* loading = std::get_if<TestResultLoading>(&next)) *webview = loading->webviewInTestIos;
        if (const auto* none = std::get_if<NoTestResultDataLoaded>(&next)) *webview = none->webviewInTestIos;
        return true;
      }});
  return CustomScaffold({.body = body, .backgroundColor = Color(0xFFF5F7FB), .title = figures::testText(test.title)});
}

}  // namespace app
