/*
 * Turns the rows of a question paper into the numbered sections of an answer paper, and answers
 * questions about those sections later. Rows are grouped by section id, converted to questions,
 * optionally shuffled, and numbered in one run across the sections. The lookups then find a
 * question by that number alone, so numbers must stay unique within a paper. Nothing here changes
 * the helper's own fields; each method works from its arguments.
 */
#include "app/helpers/test_helper.h"

#include <functional>
#include <random>

#include "app/helpers/empty_tests.h"
#include "app/models/json.h"
#include "app/models/tests/test_section_response.h"

namespace app {

using models::Json;
using models::JsonValue;
using models::Option;
using models::QuestionDetails;
using models::TestAnswerPaper;
using models::TestAnswerSection;
using models::TestQuestionPaperResponse;

namespace {

// The options of a row given as (text, image) pairs 1, 2, …; `pair` answers none past the end.
std::vector<Option> optionsOf(const std::function<std::optional<std::pair<std::optional<std::string>,
                                                                          std::optional<std::string>>>(int)>& pair) {
  std::vector<Option> options;
  // There is no upper limit: the loop ends when `pair` answers none or gives neither text nor
  // image. A gap therefore cuts off what follows it: with pairs 1, 2 and 4 filled, only 1 and 2
  // are returned.
  for (int n = 1;; ++n) {
    auto values = pair(n);
    if (!values || (UIHelper::isStringNOE(values->first) && UIHelper::isStringNOE(values->second))) break;
    Option option;
    option.option = JsonValue(Json(values->first.value_or("")));
    option.optionImage = values->second.value_or("");
    option.optionNumber = n;
    // Left blank here, whereas convertToQuestionDetails fills it with the option's text.
    option.optionval = JsonValue(Json(""));
    options.push_back(std::move(option));
  }
  return options;
}

std::vector<Option> optionsOf(const TestQuestionPaperResponse& row) {
  return optionsOf([&row](int n) -> std::optional<std::pair<std::optional<std::string>, std::optional<std::string>>> {
    // Option numbers start at 1 and the vectors at 0. Only the length of `options` is tested, so
    // `optionImages` must be at least as long.
    if (n > static_cast<int>(row.options.size())) return std::nullopt;
    return std::pair{std::optional(row.options[n - 1]), std::optional(row.optionImages[n - 1])};
  });
}

// What a paper row and a generated question share.
QuestionDetails questionOf(const TestQuestionPaperResponse& row, std::int64_t number) {
  // Leaves state, options, and the solution heading, images and video unset, because the two
  // callers treat them differently. The row must carry three image links.
  QuestionDetails q;
  q.answer = row.answer;
  q.conceptName = row.conceptName;
  q.difficultyLevel = row.difficultyLevel;
  q.exam = row.exam;
  q.subject = row.subject;
  q.topic = row.topic;
  q.imageLink1 = row.imageLinks[0];
  q.imageLink2 = row.imageLinks[1];
  q.imageLink3 = row.imageLinks[2];
  q.negativeMarks = row.negativeMarks;
  q.positiveMarks = row.positiveMarks;
  q.question = row.question;
  q.questionId = row.id;
  q.questionNumber = number;
  q.questionType = row.questionType;
  q.reportCount = row.reportCount;
  q.timeConsumed = 0;
  q.questionHeading = row.questionHeading;
  q.questionUiType = row.questionUiType;
  q.directive = row.directive;
  q.testSeriesId = row.testSeriesId;
  q.testId = row.testId;
  q.solutionText = row.solutionText;
  return q;
}

}  // namespace

std::vector<Option> TestHelper::getOptionsList(const Json& row) const {
  // This reader always returns a pair, so the list ends at the first number whose text and image
  // are both missing or empty.
  return optionsOf([&row](int n) -> std::optional<std::pair<std::optional<std::string>, std::optional<std::string>>> {
    const auto number = std::to_string(n);
    return std::pair{models::readText(row, "option_" + number), models::readText(row, "option_image_" + number)};
  });
}

std::vector<QuestionDetails> TestHelper::getQuestionDetailsList(const std::vector<TestQuestionPaperResponse>& rows,
                                                                std::int64_t firstNumber) const {
  std::vector<QuestionDetails> questions;
  questions.reserve(rows.size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    QuestionDetails q = questionOf(rows[i], firstNumber + static_cast<std::int64_t>(i));
    // Answer-paper questions start in state 1, while generated practice questions start in state
    // 0.
    q.state = 1;
    q.options = optionsOf(rows[i]);
    questions.push_back(std::move(q));
  }
  return questions;
}

namespace {

// The rows of one section, in paper order.
std::vector<TestQuestionPaperResponse> rowsOf(const std::vector<TestQuestionPaperResponse>& rows, const std::string& id) {
  // Returns copies and leaves the paper untouched. A section id listed twice would get the same
  // rows twice, under different numbers.
  std::vector<TestQuestionPaperResponse> found;
  for (const auto& row : rows)
    if (row.sectionId == id) found.push_back(row);
  return found;
}

// Positions 0 … n-1 in the order of an exchange shuffle from the end, driven by a generator
// seeded afresh: one seed gives sections of one size one order.
std::vector<std::size_t> shuffledPositions(std::size_t n, std::int64_t seed) {
  std::vector<std::size_t> positions(n);
  for (std::size_t i = 0; i < n; ++i) positions[i] = i;
  // Only the low 32 bits of the seed take effect, so seeds that differ by a multiple of 2^32 give
  // the same order.
  std::mt19937 source(static_cast<std::mt19937::result_type>(seed));
  // Each round settles place k-1 and never touches it again; sizes 0 and 1 skip the loop.
  // Multiplying a 32-bit draw by k and dropping the low 32 bits gives 0 to k-1: a draw of 2^31
  // with k = 10 gives 5.
  for (std::size_t k = n; k >= 2; --k) {
    // Uniform in 0 … k-1 without a library distribution, so every build draws alike.
    const auto p = static_cast<std::size_t>((static_cast<std::uint64_t>(source()) * k) >> 32);
    std::swap(positions[k - 1], positions[p]);
  }
  return positions;
}

}  // namespace

std::vector<TestAnswerSection> TestHelper::getTestAnswerSectionsList(
    const std::vector<TestQuestionPaperResponse>& rows, const std::vector<models::SectionDetails>& sections, bool shuffle,
    std::int64_t seed, const std::vector<TestQuestionPaperResponse>& translatedRows) const {
  std::vector<TestAnswerSection> built;
  // Runs on across sections: sections of 3 and 2 questions are numbered 1 to 3 and 4 to 5.
  std::int64_t number = 1;
  for (const auto& section : sections) {
    auto questions = getQuestionDetailsList(rowsOf(rows, section.sectionId), number);
    // Numbered from the same start, so a question and its translation share a number. They are
    // paired by their place within the section, not by question id, so both papers need the same
    // row order.
    auto translation = getQuestionDetailsList(rowsOf(translatedRows, section.sectionId), number);
    if (shuffle) {
      std::vector<QuestionDetails> shuffled, shuffledTranslation;
      // One order serves both lists, which keeps each translation with its question.
      const auto positions = shuffledPositions(questions.size(), seed);
      for (std::size_t i = 0; i < positions.size(); ++i) {
        const auto h = positions[i];
        // Numbers follow the new places, so they still ascend after shuffling. With number 1 and
        // positions 2, 0, 1, the third question becomes 1, the first 2 and the second 3. If the
        // translation has only two entries, they carry numbers 2 and 3 at indexes 0 and 1, so
        // after a shuffle a translation must be matched by number, not by index.
        const auto at = number + static_cast<std::int64_t>(i);
        shuffled.push_back(questions[h].copyWith({.questionNumber = at}));
        // A shorter translation loses the places beyond its end.
        if (h < translation.size()) shuffledTranslation.push_back(translation[h].copyWith({.questionNumber = at}));
      }
      questions = std::move(shuffled);
      translation = std::move(shuffledTranslation);
    }
    TestAnswerSection answerSection;
    // A limit of zero or less means no limit to isMaxQuestionAttempted.
    answerSection.maxQuestion = -1;
    answerSection.sectionCompleted = false;
    answerSection.sectionId = section.sectionId;
    answerSection.sectionImageLink = section.sectionImageLink;
    answerSection.sectionTitle = section.sectionTitle;
    answerSection.cutoffScore = section.cutoffScore;
    answerSection.isOptional = section.isOptional;
    answerSection.partTitle = section.partTitle;
    // Must run before `questions` is moved away, as its size cannot be relied on afterwards. The
    // translation's length does not affect the numbering.
    number += static_cast<std::int64_t>(questions.size());
    answerSection.questions = std::move(questions);
    answerSection.translation = std::move(translation);
    built.push_back(std::move(answerSection));
  }
  return built;
}

QuestionDetails TestHelper::convertToQuestionDetails(const TestQuestionPaperResponse& row, std::int64_t number) const {
  QuestionDetails q = questionOf(row, number);
  q.state = 0;
  q.solutionHeading = row.solutionHeading;
  q.solutionImage1 = row.solutionImage1;
  q.solutionImage2 = row.solutionImage2;
  q.solutionVideo = row.solutionVideo;
  // Option 1 always; 2 to 5 keep their own numbers when one before them is empty.
  for (std::size_t i = 0; i < 5; ++i) {
    // Tests the text alone, so among options 2 to 5 one with only an image is dropped. Texts "A",
    // "", "C", "", "" give options numbered 1 and 3. The row must hold five options and five
    // images.
    if (i > 0 && row.options[i].empty()) continue;
    Option option;
    option.option = JsonValue(Json(row.options[i]));
    option.optionImage = row.optionImages[i];
    option.optionNumber = static_cast<std::int64_t>(i + 1);
    option.optionval = option.option;
    q.options.push_back(std::move(option));
  }
  return q;
}

std::string TestHelper::getTestSectionIdFromCurrentQuestion(std::int64_t questionNumber, const TestAnswerPaper& paper) const {
  auto section = getTestSectionFromCurrentQuestion(questionNumber, paper);
  return section ? section->sectionId : "";
}

// Scans the sections in order and returns a copy of the first match, so changing the result does
// not change the paper.
std::optional<TestAnswerSection> TestHelper::getTestSectionFromCurrentQuestion(std::int64_t questionNumber,
                                                                               const TestAnswerPaper& paper) const {
  for (const auto& section : paper.testSections)
    for (const auto& question : section.questions)
      if (question.questionNumber == questionNumber) return section;
  return std::nullopt;
}

bool TestHelper::isSectionChanged(std::int64_t questionNumber, bool forward, const TestAnswerPaper& paper) const {
  const auto current = getTestSectionIdFromCurrentQuestion(questionNumber, paper);
  // A step past either end of the paper finds no section and gives "", which counts as a change.
  // Neighbouring sections with the same id do not, since only ids are compared.
  return current != getTestSectionIdFromCurrentQuestion(questionNumber + (forward ? 1 : -1), paper);
}

bool TestHelper::isMaxQuestionAttempted(std::int64_t questionNumber, const TestAnswerSection& section,
                                        const TestAnswerPaper& paper) const {
  if (section.maxQuestion <= 0) return false;
  std::int64_t answered = 0;
  bool thisOneAnswered = false;
  for (const auto& each : paper.testSections) {
    // Sections that share an id are counted together against the one limit taken from `section`.
    if (each.sectionId != section.sectionId) continue;
    for (const auto& question : each.questions) {
      if (!question.isAnswered()) continue;
      ++answered;
      if (question.questionNumber == questionNumber) thisOneAnswered = true;
    }
  }
  // A question already answered stays open for changes even at the limit. With a limit of 2 and
  // questions 4 and 5 answered, question 6 is refused but 5 is not.
  return answered >= section.maxQuestion && !thisOneAnswered;
}

}  // namespace app
