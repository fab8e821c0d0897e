/*
 * Draws one objective test as a card and runs what its buttons start. The state's build asks for
 * the time window message, and actionsFor turns it, the purchase and the test's flags into the set
 * of buttons, so the rules can be read apart from the drawing. Presses on Attempt and Reattempt
 * share one start, and results open through TestHelper. testFigures and lockedCard also serve the
 * PDF and OMR cards.
 */
#include "app/screens/test_titles/test_title_card.h"

#include <charconv>
#include <nlohmann/json.hpp>

#include "app/helpers/blank_text.h"
#include "app/helpers/date_helpers.h"
#include "app/helpers/page_route.h"
#include "app/helpers/test_helper.h"
#include "app/helpers/test_series_rules.h"
#include "app/helpers/test_start_texts.h"
#include "app/helpers/ui_helper_dialogs.h"
#include "app/models/downloads/course_wise_download_data.h"
#include "app/screens/pdf/my_pdf_viewer.h"
#include "app/ui/buttons.h"
#include "engine/widgets/widgets.h"

using namespace engine;

namespace app {

using test_series::text;
namespace texts = test_start_texts;

namespace {

constexpr Color kRed = 0xFFE53935;

// Accepts the text only if all of it is one number: "12" gives 12 and "-1" gives -1, while "",
// "12a", " 12" and "+5" give nothing. A number too large for long long gives nothing as well,
// through the error from from_chars.
std::optional<long long> wholeNumber(const std::string& digits) {
  long long number = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
  if (digits.empty() || error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
  return number;
}

ViewRef figure(const char* picture, const std::string& value, const char* label) {
  return Row({.mainAxisSize = MainAxisSize::min,
              .children = {Image::asset(picture, {.width = 18, .height = 18}), SizedBox({.width = 4}),
                           Text(value + " " + label, {.style = TextStyle{.fontSize = 12}})}});
}

}  // namespace

// The values are shown as they come, so a caller converts them first if it needs to, as the
// objective card does with minutesOf.
ViewRef testFigures(const std::string& minutes, const std::string& questions, const std::string& marks) {
  return Wrap({.spacing = 14,
               .runSpacing = 6,
               .children = {figure("assets/images/test_minutes.png", minutes, "Minutes"),
                            figure("assets/images/test_questions.png", questions, "Questions"),
                            figure("assets/images/test_marks.png", marks, "Marks")}});
}

ViewRef lockedCard(ViewRef card) {
  // The lock is the later child and lies on top of the card. IgnorePointer lets presses through
  // it, without which the buttons beneath the icon could not show their purchase message.
  return Stack({.alignment = Alignments::center,
                .children = {std::move(card),
                             IgnorePointer({.child = Icon(IconData{0, "MaterialIcons", "lock"}, {.size = 56, .color = Color(0xFF9E9E9E)})})}});
}

// Adds up a time given in parts. For "60+30" the first pass takes "60" and moves from to 3, the
// second takes "30" and moves it to 6, past the size of 5, and the result is "90". A part that is
// no whole number counts as 0, so "60+x" gives "60". Text without a plus comes back unchanged,
// number or not.
std::string TestTitleCard::minutesOf(const std::string& time) {
  if (time.find('+') == std::string::npos) return time;
  long long total = 0;
  std::size_t from = 0;
  // <= lets a trailing plus through: for "60+" the last pass has from equal to the size, where
  // substr gives an empty part that adds 0.
  while (from <= time.size()) {
    // Without a further plus, find gives npos, and min turns that into the end of the text.
    const std::size_t plus = std::min(time.find('+', from), time.size());
    total += wholeNumber(trimmed(time.substr(from, plus - from))).value_or(0);
    from = plus + 1;
  }
  return std::to_string(total);
}

// "3" gives "Remaining attempt: 3" and "0" is shown too. Negative, empty or other text gives no
// line.
std::optional<std::string> TestTitleCard::remainingAttemptLine(const models::TestTitleData& test) {
  const std::string remaining = text(test.remainingAttempt);
  const auto number = wholeNumber(remaining);
  if (!number || *number < 0) return std::nullopt;
  return "Remaining attempt: " + remaining;
}

// locked is set first because reattempt and pdf read it. A test with freeFlag "0", not bought,
// attempted and completed, gets only viewResult once its window has ended: the lock takes away
// reattempt and pdf, and the message takes away attempt. While the window is open the same test
// gets attempt in spite of the lock.
TestTitleCard::Actions TestTitleCard::actionsFor(const models::TestTitleData& test, bool isPurchased, const std::string& windowMessage) {
  Actions actions;
  actions.locked = text(test.freeFlag) == "0" && !isPurchased;
  // The window is not asked here, so an attempted, unlocked test offers this before, during and
  // after it.
  actions.reattempt = test.isTestAttempted && !actions.locked;
  actions.viewResult = windowMessage == texts::ended && test.isTestAttempted && test.isCompleted;
  actions.attempt = !actions.viewResult && windowMessage.empty();
  actions.pdf = !isBlank(text(test.pdfUrl)) && !actions.locked;
  return actions;
}

namespace {

class TestTitleCardState final : public State<TestTitleCard> {
 public:
  ViewRef build(BuildContext& context) override;

 private:
  // With the card's picture as the test's thumbnail; a card that goes away ends its start.
  void start() {
    // The thumbnail goes onto a copy; the view's own test stays as it was given.
    auto shown = view().test.copyWith({.thumbnail = models::JsonValue(models::Json(view().image))});
    lifetime.run([this, shown] { return TestHelper::startTest(context(), view().subjectId, shown); }).detach();
  }
  void viewResult() {
    lifetime.run([this] { return TestHelper::viewResult(context(), view().testSeriesId, view().subjectId, view().test); }).detach();
  }
};

}  // namespace

std::unique_ptr<StateBase> TestTitleCard::createState() const { return std::make_unique<TestTitleCardState>(); }

ViewRef TestTitleCardState::build(BuildContext& context) {
  const auto& test = view().test;
  const std::string message = TestHelper::timeWindowMessage(test, EventLoop::current().wallNow());
  const TestTitleCard::Actions actions = TestTitleCard::actionsFor(test, view().isPurchased, message);
  // Copied into both buttons' callbacks, so it captures only this and reads the view at the time
  // of the press.
  auto start = [this] { this->start(); };

  Views lines{Text(text(test.title), {.style = TextStyle{.fontSize = 15, .fontWeight = FontWeight::bold},
                                      .maxLines = 2,
                                      .overflow = TextOverflow::ellipsis}),
              SizedBox({.height = 8}), testFigures(TestTitleCard::minutesOf(text(test.time)), text(test.questions), text(test.marks))};
  if (!message.empty()) {
    lines.push_back(SizedBox({.height = 6}));
    lines.push_back(Text(message, {.style = TextStyle{.color = kRed, .fontSize = 12}}));
  }
  // Only a test that has not started shows its date; an ended one has the message alone.
  if (message == texts::notStarted)
    lines.push_back(Container({.padding = EdgeInsets::symmetric(8, 3),
                               .margin = EdgeInsets::only(0, 4, 0, 0),
                               .decoration = BoxDecoration{.border = Border::all({.color = kRed})},
                               .child = Text("Live on " + UIHelper::getFormattedDate(test.dateTime, "d MMMM y 'at' hh:mm a"),
                                             {.style = TextStyle{.color = kRed, .fontSize = 12}})}));

  Views buttons;
  if (actions.reattempt) buttons.push_back(SecondaryButton({.onPressed = start, .text = "Reattempt", .fontSize = 13}));
  if (actions.viewResult)
    buttons.push_back(PrimaryButton({.onPressed = [this] { viewResult(); },
                                     .text = "View Result",
                                     .fontSize = 13}));
  if (actions.attempt)
    buttons.push_back(PrimaryButton({.onPressed = [&context, locked = actions.locked, start] {
                                       // The lock is answered at the press, so a locked card still
                                       // shows Attempt and says why it cannot start.
                                       if (locked)
                                         UIHelper::showMessage(context, texts::purchaseFirst);
                                       else
                                         start();
                                     },
                                     .text = "Attempt",
                                     .fontSize = 13}));
  if (actions.pdf)
    buttons.push_back(IconButton({.onPressed = [&context, test = test] {
                                    // Here the bucket is the test itself, by title and id, where
                                    // the PDF card uses the series.
                                    models::CourseWiseDownloadData bucket{.thumbnail = text(test.thumbnail), .name = text(test.title), .type = text(test.id)};
                                    moveTo(context, std::make_shared<MyPDFViewer>(bucket, text(test.title), text(test.id), text(test.pdfUrl),
                                                                                  models::asText(test.saveFlag.json())));
                                  },
                                  .tooltip = "View PDF",
                                  .child = Image::asset("assets/images/view_pdf_dialog.png", {.width = 28, .height = 28})}));
  if (!buttons.empty()) {
    lines.push_back(SizedBox({.height = 10}));
    lines.push_back(Wrap({.spacing = 8, .runSpacing = 6, .children = std::move(buttons)}));
  }
  // After the end no attempt can be started from the main button, so the count is left out; before
  // the start it is shown.
  if (message != texts::ended)
    if (auto remaining = TestTitleCard::remainingAttemptLine(test)) {
      lines.push_back(SizedBox({.height = 6}));
      lines.push_back(Text(*remaining, {.style = TextStyle{.color = Color(0xFF616161), .fontSize = 12}}));
    }

  ViewRef card = Card({.color = Colors::white,
                       .margin = EdgeInsets::symmetric(10, 5),
                       .borderRadius = BorderRadius::circular(10),
                       .child = Padding({.padding = EdgeInsets::all(14),
                                         .child = Column({.crossAxisAlignment = CrossAxisAlignment::stretch,
                                                          .mainAxisSize = MainAxisSize::min,
                                                          .children = std::move(lines)})})});
  return actions.locked ? lockedCard(std::move(card)) : card;
}

}  // namespace app
