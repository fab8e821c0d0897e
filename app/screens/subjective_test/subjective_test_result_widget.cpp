/*
 * Draws the evaluation of an attempt from the current state of SubjectiveTestAttemptBloc and sends
 * no events itself. The builder at the end maps the state to a placeholder or, for a loaded
 * attempt, to result(), which stacks marks, rank and dates and then adds the optional parts that
 * have data. Small helpers supply the captioned values, the section strip and the list of answers.
 * Buttons at the bottom open the discussion video and the PDFs in their own screens.
 */
#include "app/screens/subjective_test/subjective_test_result_widget.h"

#include "app/blocs/subjective_test_attempt/subjective_test_attempt_bloc.h"
#include "app/helpers/date_helpers.h"
#include "app/helpers/empty_tests.h"
#include "app/helpers/page_route.h"
#include "app/models/downloads/course_wise_download_data.h"
#include "app/screens/pdf/my_pdf_viewer.h"
#include "app/screens/video_player/player_targets.h"
#include "app/ui/buttons.h"
#include "app/ui/state_views.h"
#include "app/ui/test_html/test_html_widget_selector.h"
#include "engine/widgets/widgets.h"

using namespace engine;

namespace app {

namespace {

using Attempt = models::SubjectiveTestAttemptResult;

const TextStyle kCaption{.color = Color(0xFF8E8E93), .fontSize = 12};
const TextStyle kValue{.fontSize = 16, .fontWeight = FontWeight::bold};

ViewRef panel(Views children) {
  return Container({.padding = EdgeInsets::all(16),
                    .margin = EdgeInsets::symmetric(0, 12),
                    .decoration = BoxDecoration{.color = Color(0xFFF5F5F5), .borderRadius = BorderRadius::circular(12)},
                    .child = Column({.crossAxisAlignment = CrossAxisAlignment::stretch, .children = std::move(children)})});
}

// The side parameter lets a value at the right edge of a row line up with that edge, as "Result
// Date" does.
ViewRef stat(const std::string& label, const std::string& value, CrossAxisAlignment side = CrossAxisAlignment::start) {
  return Column({.crossAxisAlignment = side, .children = {Text(label, {.style = kCaption}), Text(value, {.style = kValue})}});
}

// A missing moment gives an empty string, so the caption stays in place with nothing under it.
std::string dateText(const std::optional<Attempt::Moment>& moment) {
  return moment ? UIHelper::getFormattedDate(*moment, "yMMMd") : "";
}

// The PDF viewer for a result or solution copy: no bucket, no title, no save flag.
void openCopy(BuildContext& context, const Attempt& attempt, const std::string& link) {
  moveTo(context, std::make_shared<MyPDFViewer>(models::CourseWiseDownloadData::others(), "", attempt.id, link, std::nullopt));
}

// Walks the section slots 1 to 5 and keeps those with both a name and marks; either one missing
// drops the slot. With slots 1 and 3 complete and slot 2 holding just a name, two values are
// shown. Returns null when none qualifies, so the caller must test the result before adding it,
// and the divider and "Sections" caption disappear too.
ViewRef _showSection(const Attempt& attempt) {
  Views sections;
  for (int n = 1; n <= 5; ++n) {
    const auto [name, marks] = attempt.section(n);
    if (UIHelper::isStringNOE(name) || UIHelper::isStringNOE(marks)) continue;
    sections.push_back(Padding({.padding = EdgeInsets::only(0, 0, 24, 0), .child = stat(*name, *marks)}));
  }
  if (sections.empty()) return nullptr;
  // The strip scrolls sideways, so long section names do not have to fit the width of the panel.
  return Column({.crossAxisAlignment = CrossAxisAlignment::start,
                 .children = {Divider(), Text("Sections", {.style = kCaption}),
                              SingleChildScrollView(Row({.children = std::move(sections)}), {.scrollDirection = Axis::horizontal})}});
}

ViewRef answers(const std::vector<models::QnaResponse>& qna) {
  Views blocks{Divider(), Text("Questions : ", {.style = kValue})};
  for (std::size_t i = 0; i < qna.size(); ++i) {
    const auto& answer = qna[i];
    // Numbering starts at 1, so index 0 is labelled "1.)". The question goes through the HTML
    // widget, while the student's answer is shown as plain text and markup in it is not rendered.
    Views block{Text(std::to_string(i + 1) + ".)  ", {.style = kValue}), TestHtmlWidgetSelector({.html = answer.question}),
                Text(answer.answer, {.style = TextStyle{.fontWeight = FontWeight::bold}})};
    if (!UIHelper::isStringNOE(answer.remarks)) {
      block.push_back(Text("Remarks : ", {.style = kCaption}));
      block.push_back(Text(answer.remarks));
    }
    // Rows alternate: indexes 0, 2 and 4 are white, and the odd ones have no colour of their own,
    // so the panel's grey shows through.
    blocks.push_back(Container({.padding = EdgeInsets::all(8),
                                .color = i % 2 == 0 ? std::optional<Color>(Colors::white) : std::nullopt,
                                .child = Column({.crossAxisAlignment = CrossAxisAlignment::stretch, .children = std::move(block)})}));
  }
  return Column({.crossAxisAlignment = CrossAxisAlignment::stretch, .children = std::move(blocks)});
}

ViewRef result(BuildContext& context, const Attempt& attempt) {
  // These rows appear for any loaded attempt: missing marks or dates become empty text, whereas
  // the parts added below are left out when they have no data.
  Views parts{Text("Result:", {.style = TextStyle{.fontSize = 18, .fontWeight = FontWeight::bold}}), SizedBox({.height = 12}),
              Row({.children = {Expanded({.flex = 6, .child = stat("Marks Obtained", attempt.marksObtained.value_or(""))}),
                                Container({.width = 1, .height = 40, .color = Color(0xFFD1D1D6)}), SizedBox({.width = 12}),
                                Expanded({.flex = 4, .child = stat("Rank", std::to_string(attempt.rank))})}}),
              Divider(),
              Row({.mainAxisAlignment = MainAxisAlignment::spaceBetween,
                   .children = {stat("Attempted On", dateText(attempt.attemptDatetime)),
                                stat("Result Date", dateText(attempt.resultDatetime), CrossAxisAlignment::end)}})};
  if (!UIHelper::isStringNOE(attempt.remark)) {
    parts.push_back(SizedBox({.height = 12}));
    parts.push_back(stat("Remarks", *attempt.remark));
  }
  if (auto sections = _showSection(attempt)) parts.push_back(sections);
  if (!UIHelper::isListNOE(attempt.qna)) parts.push_back(answers(*attempt.qna));
  Views links;
  // The button handlers in this function copy the attempt, because they run after the build has
  // returned, when the bloc may have moved on to another state and the reference passed in here
  // may no longer hold. The checks around them also guard the dereferences inside, since the copy
  // has the same links.
  if (!UIHelper::isStringNOE(attempt.solutionsVideo))
    links.push_back(Expanded({.child = PrimaryButton({.onPressed =
                                                          [&context, attempt] {
                                                            models::VideoPlayerModel model;
                                                            model.id = attempt.id;
                                                            model.url = *attempt.solutionsVideo;
                                                            model.title = "Discussion Video";
                                                            moveTo(context, RecordedVideoPlayer({.model = std::move(model),
                                                                                                 .isFolderWise = false,
                                                                                                 .playInPortrait = false,
                                                                                                 .isDownloaded = false}));
                                                          },
                                                      .text = "Discussion Video"})}));
  if (!UIHelper::isStringNOE(attempt.solutionPdfLink)) {
    // The gap is added only when the video button is already there. A lone button therefore fills
    // the row, and two share it with 10 between them.
    if (!links.empty()) links.push_back(SizedBox({.width = 10}));
    links.push_back(Expanded({.child = PrimaryButton({.onPressed = [&context, attempt] { openCopy(context, attempt, *attempt.solutionPdfLink); },
                                                      .text = "View Solution"})}));
  }
  if (!links.empty()) {
    parts.push_back(SizedBox({.height = 12}));
    parts.push_back(Row({.children = std::move(links)}));
  }
  // Kept out of the row above, so this button has the full width whether or not the other two
  // exist.
  if (!UIHelper::isStringNOE(attempt.resultPdfLink)) {
    parts.push_back(SizedBox({.height = 10}));
    parts.push_back(SecondaryButton({.onPressed = [&context, attempt] { openCopy(context, attempt, *attempt.resultPdfLink); },
                                     .text = "View Result PDF",
                                     .isFullWidth = true}));
  }
  return panel(std::move(parts));
}

}  // namespace

ViewRef SubjectiveTestResultWidget::build(BuildContext&) const {
  // The builder runs again as the bloc's state changes, so a reload started elsewhere, such as
  // after an accepted answer, updates this page without a call from outside.
  return BlocBuilder<SubjectiveTestAttemptBloc>([](BuildContext& context, const SubjectiveTestAttemptState& state) -> ViewRef {
    if (std::holds_alternative<SubjectiveTestAttemptNoData>(state)) return panel({NoData({.message = "Result not available"})});
    if (std::holds_alternative<SubjectiveTestAttemptLoading>(state)) return Loading();
    if (std::holds_alternative<SubjectiveTestAttemptError>(state)) return Center({.child = Text("Oops! An unexpected error occured")});
    // Relies on a loaded state carrying a result, which is dereferenced here. States matched by
    // none of these tests end in Offline().
    if (const auto* loaded = std::get_if<SubjectiveTestAttemptLoaded>(&state)) return result(context, *loaded->response.result);
    return Offline();
  });
}

}  // namespace app
