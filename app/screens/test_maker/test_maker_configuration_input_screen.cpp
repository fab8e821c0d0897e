/*
 * Lets a student put a test together from a question count for each section and a time limit, then
 * opens a TestScreen with it. The input rules and the making of the test are free functions in
 * test_maker, which the screen's state calls. Typing is judged by countMessage, which lets an
 * unfinished field pass, and Submit by submittedCountMessage, which does not. Once the form
 * passes, the stored configuration is read, and makeCustomTest turns the counts into a test record
 * and a request body. Counts, controllers and messages are matched to sections by index.
 */
#include "app/screens/test_maker/test_maker_configuration_input_screen.h"

#include <nlohmann/json.hpp>

#include "app/helpers/page_route.h"
#include "app/helpers/ui_helper_dialogs.h"
#include "app/models/catalogue/date_time_value.h"
#include "app/models/json.h"
#include "app/screens/test_screen/test_screen.h"
#include "app/storage/local_repo.h"
#include "app/ui/custom_scaffold.h"
#include "engine/core/event_loop.h"
#include "engine/widgets/widgets.h"
#include "platform/text/number_text.h"
#include "platform/text/unicode_text.h"

using namespace engine;

namespace app {

using models::Json;
using models::TestMakerSectionData;

namespace test_maker {

namespace {

constexpr const char* kInvalidNumber = "Please enter a valid number";

std::string trimmedText(const std::string& text) { return std::string(platform::trimWhiteSpace(text)); }

std::string capMessage(std::int64_t cap) { return "Max allowed is " + std::to_string(cap) + " questions"; }

}  // namespace

// The largest count the section accepts: what it has available, but no more than the general
// limit. With the limit of 50 that the screen announces, "30" gives 30 and "120" gives 50. A
// maxQuestions that cannot be read as a number falls back to the general limit.
std::int64_t sectionCap(const TestMakerSectionData& section) {
  const auto available = platform::tryParseInt(section.maxQuestions);
  if (!available) return kMaxQuestionsPerSection;
  return std::min(*available, kMaxQuestionsPerSection);
}

// Judges a count while it is being typed, so a blank field is not yet an error and neither is 0.
// With a cap of 30, "30" passes, "31" gets the cap message and "-1" the message for an invalid
// number.
std::optional<std::string> countMessage(const std::string& text, std::int64_t cap) {
  const std::string count = trimmedText(text);
  if (count.empty()) return std::nullopt;
  const auto value = platform::tryParseInt(count);
  if (!value || *value < 0) return kInvalidNumber;
  if (*value > cap) return capMessage(cap);
  return std::nullopt;
}

// The stricter check for Submit: it has no way out for a blank field, and the count must be at
// least 1, so the "0" that countMessage accepts is refused here. With a cap of 30, the counts 1 to
// 30 pass.
std::optional<std::string> submittedCountMessage(const std::string& text, std::int64_t cap) {
  const auto value = platform::tryParseInt(trimmedText(text));
  if (!value || *value < 1) return kInvalidNumber;
  if (*value > cap) return capMessage(cap);
  return std::nullopt;
}

// Returns the trimmed text and not a number, because both the record and the request body carry
// the time as text. " 45 " gives "45", while "+45", "4.5" and "0" give none.
std::optional<std::string> timeLimitMinutes(const std::string& text) {
  const std::string minutes = trimmedText(text);
  // Whole minutes only: signs, fractions and other forms of number are refused, as are zero and
  // a number too long for the test's timer to read.
  if (minutes.empty() || minutes.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
  // Text made of digits alone can still be too large for an integer, so the result of the parse is
  // checked before it is used.
  const auto value = platform::tryParseInt(minutes);
  if (!value || *value < 1) return std::nullopt;
  return minutes;
}

// Makes two things from one set of choices: the record that describes the test to the app and the
// body that asks for its questions. counts[i] belongs to sections[i], so counts needs an entry for
// each section. Counts of 10 and 5 become "10" and "5" in the body and a total of "15" in the
// record. The caller passes in the time, so the result depends on the arguments alone.
CustomTest makeCustomTest(const std::vector<TestMakerSectionData>& sections, const std::vector<std::int64_t>& counts,
                          const std::string& testSeriesId, const std::string& minutes, std::chrono::system_clock::time_point now) {
  Json testSections = Json::array();
  std::int64_t total = 0;
  for (std::size_t i = 0; i < sections.size(); ++i) {
    // Numbers are written as text here, as they are in the record. A braced list of pairs that
    // each begin with text becomes a JSON object, so each push adds one object to the array.
    testSections.push_back(Json{{"section_id", sections[i].sectionId}, {"number_of_questions", std::to_string(counts[i])}});
    total += counts[i];
  }
  Json body{{"test_series_id", testSeriesId}, {"test_sections", std::move(testSections)}, {"total_time", minutes}};

  // The start and the end get the same text from one reading of the time, so they are equal to the
  // letter.
  const std::string at = models::isoLocalText(now);
  Json record{{"title", "Custom Test"}, {"test_series_id", testSeriesId}, {"time", minutes}, {"questions", std::to_string(total)},
              {"date_time", at}, {"enddatetime", at}, {"upcoming_date_time", nullptr}, {"result_date_time", nullptr}};
  // This loop and the two after it fill the remaining text fields, one value to a loop. Assigning
  // to a key replaces what it held, so a key should stand in just one of the lists: if it stood in
  // two, the later loop would win without notice.
  for (const char* key : {"show_result", "show_solutions", "show_solutions_image", "show_solutions_pdf", "show_sectionselector",
                          "is_paid"})
    record[key] = "1";
  for (const char* key : {"free_flag", "marks", "partial_marking", "save_flag", "show_rank", "show_pause", "attempt_enabled",
                          "max_test_attempt", "attempt_mandatory", "shuffle_questions", "minimumsection", "maximumsection",
                          "telegram_rank", "telegram_score", "cutoff_score", "enable_calculator", "enable_questionpaper",
                          "show_total_students", "show_percentile", "show_solutions_video", "remaining_attempt"})
    record[key] = "0";
  for (const char* key : {"id", "partial_scoring_scheme", "pdf_url", "password", "telegram_link", "exam_theme", "language", "ui_type",
                          "test_solutions_image", "test_solutions_pdf", "test_solutions_pdf2", "test_solutions_video",
                          "test_questions_url", "test_questions_url_2", "test_subject_id", "thumbnail"})
    record[key] = "";
  // These three are real JSON booleans, unlike the flags above, which are text.
  record["is_completed"] = false;
  record["is_test_attempted"] = false;
  record["from_test_maker"] = true;
  // The record passes through fromJson, so the test screen gets the same type as for a test read
  // from JSON. The body stays plain JSON and is moved out.
  return {models::TestTitleData::fromJson(record), std::move(body)};
}

}  // namespace test_maker

namespace {

constexpr Color kBorderGrey = 0xFFD4D4D4;
constexpr Color kAmber = 0xFFFFC107;
const IconData kInfo{0xe33c, "MaterialIcons", "info"};

BoxDecoration boxDecoration() {
  return BoxDecoration{.color = Colors::white, .borderRadius = BorderRadius::circular(10),
                       .border = Border::all({.color = kBorderGrey, .width = 1})};
}

// Keeps one text controller and one message slot for each section, and a single controller for the
// time. Typing updates one message slot through _validateInput; Submit goes through the whole form
// in _submitForm.
class ConfigurationState final : public State<TestMakerConfigurationInputScreen> {
 public:
  // Both vectors get their size here and are not resized later, while build indexes them by the
  // view's sections. The number of sections must therefore stay the same for as long as this state
  // lives.
  void initState() override {
    for (std::size_t i = 0; i < view().sections.size(); ++i) _controllers.push_back(std::make_unique<TextEditingController>());
    _errorMessages.assign(view().sections.size(), std::nullopt);
  }

  ViewRef build(BuildContext&) override {
    Views rows{Container({.padding = EdgeInsets::all(10),
                          .color = Color(0xFFF0F0F0),
                          .child = Row({.children = {Icon(kInfo, {.size = 18, .color = kAmber}), SizedBox({.width = 8}),
                                                     Expanded({.child = Text("You can select up to 50 questions from each section",
                                                                             {.style = TextStyle{.fontSize = 13}})})}})})};
    for (std::size_t i = 0; i < view().sections.size(); ++i) rows.push_back(sectionRow(i));
    // The rows have square corners of their own, so they are clipped to the same radius of 10 as
    // the box; otherwise they would cover its rounded corners.
    auto sectionsBox = Container({.decoration = boxDecoration(),
                                  .child = ClipRRect({.borderRadius = BorderRadius::circular(10),
                                                      .child = Column({.crossAxisAlignment = CrossAxisAlignment::stretch,
                                                                       .mainAxisSize = MainAxisSize::min,
                                                                       .children = std::move(rows)})})});
    auto timeBox = Container(
        {.padding = EdgeInsets::all(12),
         .decoration = boxDecoration(),
         .child = Column({.crossAxisAlignment = CrossAxisAlignment::start,
                          .mainAxisSize = MainAxisSize::min,
                          .children = {Text("Time limit", {.style = TextStyle{.fontSize = 15, .fontWeight = FontWeight::w600}}),
                                       SizedBox({.height = 8}),
                                       Row({.children = {Expanded({.child = TextField({.key = ValueKey<std::string>("test-maker-time"),
                                                                                       .controller = &timeController,
                                                                                       .decoration = {.hintText = "Enter time limit",
                                                                                                      .borderRadius = BorderRadius::circular(8),
                                                                                                      .isDense = true},
                                                                                       .keyboardType = TextInputType::number,
                                                                                       .maxLines = 1})}),
                                                         SizedBox({.width = 10}), Text("Minutes")}})}})});
    // Tied to this screen, so that a Submit still reading the configuration when the screen
    // closes is not resumed.
    auto onSubmit = guarded([this] { lifetime.run([this] { return _submitForm(); }).detach(); });
    // An infinite width makes the button as wide as its parent allows.
    auto submit = SizedBox({.width = std::numeric_limits<double>::infinity(),
                            .height = 45,
                            .child = ElevatedButton({.onPressed = onSubmit,
                                                     .style = ButtonStyle{.backgroundColor = Colors::blue,
                                                                          .foregroundColor = Colors::white,
                                                                          .borderRadius = BorderRadius::circular(8)},
                                                     .child = Text("Submit", {.style = TextStyle{.fontSize = 16, .fontWeight = FontWeight::w600}})})});
    // The form scrolls as one piece with the button inside it, so Submit can still be reached when
    // there are many sections or the keyboard takes up room.
    auto body = SingleChildScrollView(
        Column({.crossAxisAlignment = CrossAxisAlignment::stretch,
                          .mainAxisSize = MainAxisSize::min,
                          .children = {Text("Select number of questions from each section:",
                                            {.style = TextStyle{.fontSize = 16, .fontWeight = FontWeight::w600}}),
                                       SizedBox({.height = 12}), sectionsBox, SizedBox({.height = 16}), timeBox,
                                       SizedBox({.height = 20}), submit}}),
        {.padding = EdgeInsets::all(15)});
    return CustomScaffold({.body = body, .backgroundColor = Colors::white});
  }

 private:
  ViewRef sectionRow(std::size_t index) {
    const auto& section = view().sections[index];
    const auto& message = _errorMessages[index];
    // The formatters let through two digits at most, so up to 99 can be typed and the check
    // against the cap is still needed. errorText only puts the field into its error state with the
    // red border; the words themselves are drawn below the row, where there is more room than in a
    // field 70 wide.
    auto field = TextField({.key = ValueKey<std::string>("test-maker-count-" + section.sectionId),
                            .controller = _controllers[index].get(),
                            .decoration = {.hintText = "0",
                                           .errorText = message ? std::optional<std::string>("") : std::nullopt,
                                           .enabledBorder = BorderSide{.color = kBorderGrey, .width = 1},
                                           .errorBorder = BorderSide{.color = Colors::red, .width = 1.5},
                                           .borderRadius = BorderRadius::circular(8),
                                           .contentPadding = EdgeInsets::symmetric(8, 8),
                                           .isDense = true},
                            .keyboardType = TextInputType::number,
                            .textAlign = TextAlign::center,
                            .maxLines = 1,
                            .inputFormatters = {TextInputFormatters::digitsOnly(), TextInputFormatters::lengthLimiting(2)},
                            .onChanged = guarded([this, index](const std::string& text) { _validateInput(index, text); })});
    // Shows maxQuestions as it was given, which can be more than the field accepts: a section with
    // "120" shows 120 here while sectionCap holds the count to the general limit named at the top
    // of the box.
    Views column{Row({.children = {Expanded({.child = Column({.crossAxisAlignment = CrossAxisAlignment::start,
                                                               .mainAxisSize = MainAxisSize::min,
                                                               .children = {Text(section.sectionTitle, {.style = TextStyle{
                                                                                                           .fontSize = 15,
                                                                                                           .fontWeight = FontWeight::w500}}),
                                                                            SizedBox({.height = 2}),
                                                                            Text("Max questions: " + section.maxQuestions,
                                                                                 {.style = TextStyle{.color = Colors::grey, .fontSize = 12}})}})}),
                                   SizedBox({.width = 70, .child = field})}})};
    if (message)
      column.push_back(Padding({.padding = EdgeInsets::only(0, 4, 0, 0),
                                .child = Text(*message, {.style = TextStyle{.color = Colors::red, .fontSize = 12}})}));
    return Container({.padding = EdgeInsets::symmetric(12, 10),
                      .decoration = BoxDecoration{.border = Border{.top = BorderSide{.color = kBorderGrey, .width = 1}}},
                      .child = Column({.crossAxisAlignment = CrossAxisAlignment::stretch,
                                       .mainAxisSize = MainAxisSize::min,
                                       .children = std::move(column)})});
  }

  // Runs on each change of one field and writes only that section's slot. Storing an empty result
  // clears an earlier message, including one left by Submit.
  void _validateInput(std::size_t index, const std::string& text) {
    setState([&] { _errorMessages[index] = test_maker::countMessage(text, test_maker::sectionCap(view().sections[index])); });
  }

  // Checks the whole form, then reads the configuration, then opens the test. It is a coroutine
  // because the configuration is awaited; the checks before that run without a pause.
  Future<void> _submitForm() {
    const auto& sections = view().sections;
    bool hasErrors = false;
    std::vector<std::int64_t> counts;
    for (std::size_t i = 0; i < sections.size(); ++i) {
      const std::string& text = _controllers[i]->text();
      // The loop does not stop at the first bad count, so one press of Submit marks each section
      // that needs a change.
      if (auto message = test_maker::submittedCountMessage(text, test_maker::sectionCap(sections[i]))) {
        setState([&] { _errorMessages[i] = message; });
        hasErrors = true;
      } else {
        // Reads the same trimmed text that has just passed the check, so the parse has a value. A
        // refused section adds nothing, which leaves counts shorter than sections and out of step
        // with them; the return on hasErrors below keeps such a list away from makeCustomTest.
        counts.push_back(*platform::tryParseInt(platform::trimWhiteSpace(text)));
      }
    }
    // The time is checked ahead of hasErrors, so when both are wrong the student is told about the
    // time limit, while the section messages are already on the screen.
    const auto minutes = test_maker::timeLimitMinutes(timeController.text());
    if (!minutes) {
      UIHelper::showMessage(context(), "Please enter a time limit");
      co_return;
    }
    if (hasErrors) {
      UIHelper::showMessage(context(), "Please fix all errors before submitting");
      co_return;
    }
    // Declared outside the try block so that it can be tested after it. A failed read and a
    // missing configuration both end up as null and share one message.
    std::shared_ptr<const ConfigurationModel> configuration;
    try {
      configuration = co_await storage::LocalRepo().getConfiguration();
    } catch (...) {
      configuration = nullptr;  // a stored copy that cannot be read is no configuration
    }
    // The screen may have been closed while the configuration was being read, and the lines below
    // use context(), so this check must come before them.
    if (!mounted()) co_return;
    if (!configuration) {
      UIHelper::showMessage(context(), "Unable to load configuration. Please try again.");
      co_return;
    }
    // The time is read only now, after the wait, so the test is dated at the moment it is opened.
    auto test = test_maker::makeCustomTest(sections, counts, view().testSeriesId, *minutes, EventLoop::current().wallNow());
    // Two different members of test are moved out here, so neither move disturbs the other. The
    // request body travels with the options, and no request is sent from this screen.
    TestScreenOptions options{.testTitleData = std::move(test.testTitleData),
                              .subjectId = "",
                              .configuration = std::move(configuration),
                              .testMakerRequest = models::JsonValue(std::move(test.generationBody))};
    moveTo(context(), std::make_shared<TestScreen>(std::move(options)));
  }

  // The text fields hold plain pointers to these controllers. Each one has its own allocation, so
  // its address stays the same when the vector grows.
  std::vector<std::unique_ptr<TextEditingController>> _controllers;
  TextEditingController timeController;
  // One slot for each section, none meaning that there is nothing to complain about. sectionRow
  // reads it for both the red border and the text below the row.
  std::vector<std::optional<std::string>> _errorMessages;
};

}  // namespace

std::unique_ptr<StateBase> TestMakerConfigurationInputScreen::createState() const {
  return std::make_unique<ConfigurationState>();
}

}  // namespace app
