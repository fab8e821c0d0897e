/*
 * Draws the cards and charts that present a test result's counts, times, section figures and top
 * scorers. SemiDoughnutChart frames a TimeStatsCard, which puts a ring chart of the counts above a
 * TimeStatsGrid; SectionStatsCard ends in the same grid, filled from its section. TopScorers turns
 * its rows into ScorerCards, either as a plain list for another screen or as a page of its own.
 * The views keep no state: each build works from the fields it was given, and the times pass
 * through timeText.
 */
#include "app/screens/test_result/result_cards.h"

#include <nlohmann/json.hpp>

#include "app/helpers/test_helper.h"
#include "app/screens/test_result/result_figures.h"
#include "app/ui/custom_scaffold.h"
#include "app/ui/state_views.h"
#include "engine/widgets/widgets.h"

using namespace engine;

namespace app {

namespace figures = result_figures;

namespace {

constexpr Color kGreyLabel = 0xFF757575;

ViewRef legendSquare(Color colour, const std::string& label) {
  return Row({.mainAxisSize = MainAxisSize::min,
              .children = {Container({.width = 12, .height = 12, .color = colour}), SizedBox({.width = 4}),
                           Text(label, {.style = TextStyle{.fontSize = 12}}), SizedBox({.width = 12})}});
}

// Puts a small grey caption above a value. The value is a finished view, so the caller chooses its
// look: the grid passes plain text, the section card bold and partly coloured text.
ViewRef labelled(const std::string& label, ViewRef value) {
  return Column({.crossAxisAlignment = CrossAxisAlignment::start,
                 .mainAxisSize = MainAxisSize::min,
                 .children = {Text(label, {.style = TextStyle{.color = kGreyLabel, .fontSize = 12, .fontWeight = FontWeight::bold}}),
                              SizedBox({.height = 2}), std::move(value)}});
}

ViewRef bold(const std::string& text, Color colour = Colors::black) {
  return Text(text, {.style = TextStyle{.color = colour, .fontSize = 15, .fontWeight = FontWeight::bold}});
}

ViewRef card(Views children) {
  return Card({.color = Colors::white,
               .margin = EdgeInsets::symmetric(12, 6),
               .borderRadius = BorderRadius::circular(10),
               .child = Padding({.padding = EdgeInsets::all(14),
                                 .child = Column({.crossAxisAlignment = CrossAxisAlignment::stretch,
                                                  .mainAxisSize = MainAxisSize::min,
                                                  .children = std::move(children)})})});
}

}  // namespace

// The helper is created just for this one call, so the formatting depends on nothing but the
// seconds passed in. The " sec" ending is added here and must not be added again by callers.
std::string timeText(std::int64_t seconds) { return TestHelper().secondsToMinutes(seconds) + " sec"; }

// The frame, title and legend are made here, while the ring and the times come from TimeStatsCard,
// which can therefore also stand without a frame.
ViewRef SemiDoughnutChart::build(BuildContext&) const {
  // Red with Correct and green with Incorrect, as the product has it.
  return card({Text("Time Stats", {.style = TextStyle{.fontSize = 16, .fontWeight = FontWeight::bold}}), SizedBox({.height = 8}),
               Wrap({.children = {legendSquare(result_colours::incorrect, "Correct"), legendSquare(result_colours::correct, "Incorrect"),
                                  legendSquare(result_colours::unattempted.withOpacity(0.8), "Unattempted")}}),
               std::make_shared<TimeStatsCard>(overview)});
}

ViewRef TimeStatsCard::build(BuildContext&) const {
  // The points carry a label and a count but no colour. Counts are stored as doubles for the
  // chart, and the loop below turns them back into whole numbers, so 12 questions are labelled
  // "12" without a decimal part.
  ChartSeries slices{.name = "Time Stats",
                     .kind = ChartKind::doughnut,
                     .points = {{"Correct", static_cast<double>(overview.correct)},
                                {"Incorrect", static_cast<double>(overview.incorrect)},
                                {"Unattempted", static_cast<double>(overview.unattempted)}}};
  // Each slice carries its count in its middle; a tap names it.
  for (auto& point : slices.points) point.valueText = std::to_string(static_cast<std::int64_t>(point.value));
  // The chart's sweep comes from the startAngle and endAngle fields, so the same card can draw a
  // full or a partial ring. An inner radius of 0.7 leaves a ring 0.3 of the radius thick: 30 for a
  // radius of 100. The grid takes its four times by position in the order total, correct, wrong,
  // unattempted; as they are all plain numbers of seconds, swapping two would still compile and
  // show them under the wrong captions.
  return Column({.crossAxisAlignment = CrossAxisAlignment::stretch,
                 .mainAxisSize = MainAxisSize::min,
                 .children = {SizedBox({.height = 200,
                                        .child = Chart({.key = ValueKey<std::string>("time-stats-chart"),
                                                        .series = {slices},
                                                        .showLegend = false,
                                                        .labelsInside = true,
                                                        .tooltipOnTap = true,
                                                        .startAngle = startAngle,
                                                        .endAngle = endAngle,
                                                        .innerRadiusFraction = 0.7})}),
                              TimeStatsGrid(overview.totalTimeConsumed, overview.correctAnswerTimeConsumed,
                                            overview.wrongAnswerTimeConsumed, overview.unAttemptedAnswerTimeConsumed)}});
}

ViewRef QuestionAttemptColumnGraph::build(BuildContext&) const {
  ChartSeries columns{.name = "Questions",
                      .kind = ChartKind::column,
                      .points = {{"Correct", static_cast<double>(overview.correct)},
                                 {"Incorrect", static_cast<double>(overview.incorrect)},
                                 {"Unattempted", static_cast<double>(overview.unattempted)}},
                      .color = Colors::blue};
  // The value axis and grid lines are off, so the labels on the columns and the tooltip on a tap
  // are what tell the counts.
  return SizedBox({.height = 200,
                   .child = Chart({.key = ValueKey<std::string>("question-attempt-chart"),
                                   .series = {columns},
                                   .showLegend = false,
                                   .showLabels = true,
                                   .showValueAxis = false,
                                   .showGridLines = false,
                                   .tooltipOnTap = true,
                                   .barWidthFraction = 0.7})});
}

ViewRef TimeStatsGrid::build(BuildContext&) const {
  // Each item expands to half of its row, so the two rows below form a grid of two aligned columns
  // without fixed widths.
  auto item = [](const std::string& label, std::int64_t seconds) {
    return Expanded({.child = Padding({.padding = EdgeInsets::symmetric(0, 6),
                                       .child = labelled(label, Text(timeText(seconds), {.style = TextStyle{.fontSize = 13}}))})});
  };
  return Column({.mainAxisSize = MainAxisSize::min,
                 .children = {Row({.children = {item("Total Time Consumed", total), item("Correct Answers", correct)}}),
                              Row({.children = {item("Incorrect Answers", wrong), item("Unattempted Answers", unattempted)}})}});
}

ViewRef SectionStatsCard::build(BuildContext&) const {
  auto subheading = [](const std::string& text) {
    return Padding({.padding = EdgeInsets::only(0, 10, 0, 6),
                    .child = Text(text, {.style = TextStyle{.color = kGreyLabel, .fontSize = 13}})});
  };
  // Equal shares for the columns of a row: two in the marks row, three in the question row. The
  // value is moved on, as the view is handed over to the column.
  auto column = [](const std::string& label, ViewRef value) { return Expanded({.child = labelled(label, std::move(value))}); };
  // The score is formatted by scoreValueText, while the cutoff is already text and is shown as it
  // stands. The grid at the end is built from the section itself, unlike the one in TimeStatsCard,
  // which is given four separate times.
  return card({bold(section.sectionName), subheading("Section Marks"),
               Row({.children = {column("Score", bold(figures::scoreValueText(section.score))),
                                 column("Cutt off score", bold(section.cutoffScore))}}),
               subheading("Section Question Stats"),
               Row({.children = {column("Correct", bold(std::to_string(section.correct), result_colours::correct)),
                                 column("Incorrect", bold(std::to_string(section.incorrect), result_colours::incorrect)),
                                 column("Unattempted", bold(std::to_string(section.unattempted), result_colours::unattempted))}}),
               subheading("Section Question Stats"), TimeStatsGrid(section)});
}

ViewRef ScorerCard::build(BuildContext&) const {
  // The rank is held as JSON and turned into text here. When it has no text form the result is
  // empty, and the red circle is still drawn with nothing in it; a missing name or missing marks
  // likewise leave an empty line, so the card keeps its layout.
  const std::string rank = models::asText(scorer.rank.json()).value_or("");
  return Card({.color = Colors::white,
               .margin = EdgeInsets::symmetric(12, 4),
               .borderRadius = BorderRadius::circular(10),
               .child = Padding({.padding = EdgeInsets::all(12),
                                 .child = Row({.children = {Container({.width = 36,
                                                                       .height = 36,
                                                                       .decoration = BoxDecoration{.color = Color(0xFFE53935), .shape = BoxShape::circle},
                                                                       .alignment = Alignments::center,
                                                                       .child = Text(rank, {.style = TextStyle{.color = Colors::white, .fontWeight = FontWeight::bold}})}),
                                                            SizedBox({.width = 12}),
                                                            Expanded({.child = Column({.crossAxisAlignment = CrossAxisAlignment::start,
                                                                                       .mainAxisSize = MainAxisSize::min,
                                                                                       .children = {Text(scorer.name.value_or(""),
                                                                                                         {.style = TextStyle{.fontSize = 15, .fontWeight = FontWeight::bold},
                                                                                                          .maxLines = 2,
                                                                                                          .overflow = TextOverflow::ellipsis}),
                                                                                                    Text(scorer.marks.value_or(""), {.style = TextStyle{.color = kGreyLabel}})}})})}})})});
}

ViewRef TopScorers::build(BuildContext&) const {
  // Empty rows are dealt with first, so the message is returned alone, whatever the limit and
  // isPage say.
  if (rows.empty()) return NoData({.message = "No data found"});
  // The limit counts only when it is smaller than the number of rows: with a limit of 3, ten rows
  // show 3 and two rows show 2, since 3 < 2 fails and the size is taken. Without a limit all rows
  // are shown, and a limit of 0 shows none.
  const std::size_t shown = limit && static_cast<std::size_t>(std::max(*limit, 0)) < rows.size() ? static_cast<std::size_t>(*limit) : rows.size();
  Views cards;
  // Cards are taken from the front in the order given, with no sorting by rank here, so the
  // caller's order decides who is left when a limit cuts the list.
  for (std::size_t i = 0; i < shown; ++i) cards.push_back(std::make_shared<ScorerCard>(rows[i]));
  ViewRef list = Column({.crossAxisAlignment = CrossAxisAlignment::stretch, .mainAxisSize = MainAxisSize::min, .children = std::move(cards)});
  // The plain list has no scrolling of its own, because NewTestResult places it in a column that
  // already scrolls. As a page it stands alone and so needs the scroll view, the scaffold and a
  // title.
  if (!isPage) return list;
  return CustomScaffold({.body = SingleChildScrollView(list), .title = "Top Scorers"});
}

}  // namespace app
