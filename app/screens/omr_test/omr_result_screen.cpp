/*
 * Turns a stored answer key and the submitted sheet into the tabs of the result. The screen's
 * state reads the key once by the test's id and passes both to models::calculateResult, whose
 * three lists each fill a tab. The first tab receives just the sizes of those lists together with
 * the sheet, and derives the score, accuracy and time from them while it builds. Its buttons lead
 * on to the solution PDFs and the video when the sheet permits them.
 */
#include "app/screens/omr_test/omr_result_screen.h"

#include "app/helpers/duration_format.h"
#include "app/helpers/empty_tests.h"
#include "app/helpers/page_route.h"
#include "app/models/downloads/course_wise_download_data.h"
#include "app/models/test_omr/omr_marking.h"
#include "app/screens/pdf/my_pdf_viewer.h"
#include "app/screens/video_player/general_video_player.h"
#include "app/storage/local_repo.h"
#include "app/ui/buttons.h"
#include "app/ui/custom_scaffold.h"
#include "app/ui/state_views.h"
#include "app/ui/tab_layout/tab_layout.h"
#include "engine/widgets/widgets.h"

using namespace engine;

namespace app {

namespace {

constexpr Color kGreen = 0xFF4CAF50;
constexpr Color kRed = 0xFFE53935;
constexpr Color kGrey = 0xFF9E9E9E;
constexpr Color kBlue = 0xFF1565C0;

// Reads a number kept as text in the sheet; the fallback stands in when omrWholeNumber yields no
// value.
std::int64_t wholeOr(const std::string& text, std::int64_t fallback) { return models::omrWholeNumber(text).value_or(fallback); }

// Keeps the order of the rows it is given. An empty list becomes the tab's own message instead of
// a blank page.
ViewRef tiles(const std::vector<models::TestOmrSolution>& rows, Color color, const char* empty) {
  if (rows.empty()) return NoData({.message = empty});
  Views list;
  for (const auto& row : rows) list.push_back(std::make_shared<OmrResultAttemptTile>(color, row));
  return ListView(std::move(list), {.padding = EdgeInsets::symmetric(12, 8)});
}

// Both solution PDFs open under the test's title, id and save flag; the link is what differs
// between them.
void openPdf(BuildContext& context, const models::TestOmrModel& test, const std::string& link) {
  moveTo(context, std::make_shared<MyPDFViewer>(models::CourseWiseDownloadData::others(), test.title, test.id, link, test.saveFlag));
}

class OmrResultScreenState final : public State<OmrResultScreen> {
 public:
  // Starts the one read of the key. Its callbacks capture `this`, yet the future may finish after
  // the state is gone, so each also carries a weak reference to alive_ to find that out.
  void initState() override {
    storage::LocalRepo::getOmrTestSolution(view().test.id)
        .then(
            [this, alive = std::weak_ptr<bool>(alive_)](std::optional<models::TestOmrSolutionModel> key) {
              // The order matters: mounted() reads through `this`, so it may be called just when
              // alive_ has not expired.
              if (alive.expired() || !mounted()) return;
              setState([&] {
                // Set even when no key came back, so that build leaves the loading view and can
                // show its message.
                read_ = true;
                if (key) lists_ = models::calculateResult(view().test, *key);
              });
            },
            [this, alive = std::weak_ptr<bool>(alive_)](std::exception_ptr) {
              // A failed read ends like a missing key: lists_ stays empty and the page reports
              // that no solutions were found.
              if (alive.expired() || !mounted()) return;
              setState([&] { read_ = true; });
            });
  }

  ViewRef build(BuildContext&) override {
    // Three stages: still reading, read without a result, and lists ready. Past the second check
    // lists_ holds a value and may be dereferenced.
    if (!read_) return Loading();
    if (!lists_) return CustomScaffold({.body = NoData({.message = "No solutions found"}), .backgroundColor = Colors::white});
    const auto& lists = *lists_;
    return CustomScaffold(
        {.body = TabLayout({.tabs = {{"Overview", std::make_shared<OmrResultOverview>(lists.correct.size(), lists.incorrect.size(),
                                                                                      lists.unattempted.size(), view().test)},
                                     {"Correct", tiles(lists.correct, kGreen, "No correct answers")},
                                     {"Incorrect", tiles(lists.incorrect, kRed, "No incorrect answers")},
                                     {"Unattempted", tiles(lists.unattempted, kGrey, "No unattempted questions")}},
                            .initialIndex = 0}),
         .backgroundColor = Colors::white,
         .title = view().test.title});
  }

 private:
  bool read_ = false;
  // Empty until a key has been found and marked; a failed read leaves it so.
  std::optional<models::OmrResultLists> lists_;
  // The state holds the lasting strong reference and the callbacks keep weak ones, so this expires
  // together with the state.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace

// The expanded label takes the spare width, which pushes the value to the right edge.
ViewRef omrDetailRow(const char* image, const char* label, std::string value) {
  return Padding({.padding = EdgeInsets::symmetric(0, 8),
                  .child = Row({.children = {Image::asset(image, {.width = 30, .height = 30}), SizedBox({.width = 12}),
                                             Expanded({.child = Text(label, {.style = TextStyle{.fontSize = 15}})}),
                                             Text(std::move(value), {.style = TextStyle{.fontSize = 15, .fontWeight = FontWeight::bold}})}})});
}

std::unique_ptr<StateBase> OmrResultScreen::createState() const { return std::make_unique<OmrResultScreenState>(); }

ViewRef OmrResultOverview::build(BuildContext& context) const {
  // The allotted time is in minutes and the remaining time in seconds. With "30" and "450" this
  // gives 30 * 60 - 450 = 1350 seconds, or 22 and a half minutes. Text that is no whole number
  // counts as 0, so an unreadable remaining time reports the full duration as taken.
  const std::int64_t taken = wholeOr(test.time, 0) * 60 - wholeOr(test.timeRemaining, 0);
  Views rows{Text("Your Score", {.style = TextStyle{.fontSize = 16}, .textAlign = TextAlign::center}),
             Text(models::decimalText(models::omrScore(test, correct, incorrect)),
                  {.style = TextStyle{.color = kBlue, .fontSize = 34, .fontWeight = FontWeight::bold}, .textAlign = TextAlign::center}),
             Text("Out of " + test.marks, {.textAlign = TextAlign::center}),
             SizedBox({.height = 12}),
             Text("Time Taken " + UIHelper::formatDuration(taken, {.inWords = true}), {.textAlign = TextAlign::center}),
             SizedBox({.height = 10}),
             ClipRRect({.borderRadius = BorderRadius::circular(8),
                        .child = SizedBox({.height = 15,
                                           .child = LinearProgressIndicator({.value = 0.1,
                                                                             .color = Color(0xFFC79100),
                                                                             .backgroundColor = Color(0xFFE0E0E0),
                                                                             .strokeWidth = 15})})}),
             SizedBox({.height = 8}),
             Text(models::omrAccuracy(correct, incorrect) + "% Accuracy", {.style = TextStyle{.fontWeight = FontWeight::bold},
                                                                         .textAlign = TextAlign::center}),
             SizedBox({.height = 12}),
             omrDetailRow("assets/images/questions.png", "Total Questions", test.questions),
             omrDetailRow("assets/images/correct_questions.png", "Correct Answers", std::to_string(correct)),
             omrDetailRow("assets/images/time_remaining.png", "Incorrect Answers", std::to_string(incorrect)),
             omrDetailRow("assets/images/info.png", "Unattempted Answers", std::to_string(unattempted))};
  // Exactly "1" unlocks the solutions; an absent flag or other text hides the PDFs and the video
  // alike.
  if (test.showSolutions.value_or("") == "1") {
    Views pdfs;
    // An absent link and an empty one are treated the same: no button.
    const std::string first = test.solutionPdf.value_or(""), second = test.solutionPdf2.value_or("");
    // The handler runs long after build has returned, so it owns copies of the test and the link.
    // The context is held by reference and has to be alive when the button is pressed.
    if (!first.empty())
      pdfs.push_back(Expanded({.child = PrimaryButton({.onPressed = [&context, test = test, first] { openPdf(context, test, first); },
                                                       .text = "View Solution",
                                                       .isFullWidth = true})}));
    // The gap belongs between two buttons; a single one fills the whole row.
    if (!first.empty() && !second.empty()) pdfs.push_back(SizedBox({.width = 10}));
    if (!second.empty())
      pdfs.push_back(Expanded({.child = PrimaryButton({.onPressed = [&context, test = test, second] { openPdf(context, test, second); },
                                                       .text = "View Solution 2",
                                                       .isFullWidth = true})}));
    // Without this check a test with no PDF would still get the spacing and an empty row.
    if (!pdfs.empty()) {
      rows.push_back(SizedBox({.height = 12}));
      rows.push_back(Row({.children = std::move(pdfs)}));
    }
    // Independent of the PDFs: a test may offer the video alone.
    const std::string video = test.solutionsVideo.value_or("");
    if (!video.empty()) {
      rows.push_back(SizedBox({.height = 10}));
      rows.push_back(PrimaryButton({.onPressed = [&context, video] {
                                      moveTo(context, std::make_shared<GeneralVideoPlayer>(
                                                          GeneralVideoPlayerOptions{.url = video, .showAppBar = true, .autoPlay = false}));
                                    },
                                    .text = "Solution Video",
                                    .isFullWidth = true}));
    }
  }
  return SingleChildScrollView(Column({.crossAxisAlignment = CrossAxisAlignment::stretch, .children = std::move(rows)}),
                               {.padding = EdgeInsets::all(20)});
}

ViewRef OmrResultAttemptTile::build(BuildContext&) const {
  // A row without a question number is still listed, labelled just "Q-".
  const std::string number = row.questionNo ? std::to_string(*row.questionNo) : "";
  ViewRef text = Row({.children = {Text("Q-" + number, {.style = TextStyle{.fontWeight = FontWeight::bold}}), Spacer(SpacerOptions{}),
                                   Text(row.solution.value_or(""), {.style = TextStyle{.fontSize = 15, .fontWeight = FontWeight::bold}})}});
  // The fixed height gives the stretched row something to fill, so the coloured stripe runs the
  // full 52 from top to bottom.
  return Card({.color = Colors::white,
               .margin = EdgeInsets::symmetric(0, 5),
               .borderRadius = BorderRadius::circular(8),
               .child = SizedBox({.height = 52,
                                  .child = Row({.crossAxisAlignment = CrossAxisAlignment::stretch,
                                                .children = {Container({.width = 5, .color = color}),
                                                             Expanded({.child = Padding({.padding = EdgeInsets::symmetric(14, 0),
                                                                                         .child = std::move(text)})})}})})});
}

}  // namespace app
