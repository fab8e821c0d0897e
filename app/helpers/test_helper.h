#pragma once

#include <chrono>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/models/json_read.h"
#include "engine/core/future.h"
#include "app/models/tests/question_details.h"
#include "app/models/tests/overview_entity.h"
#include "app/models/tests/question_option.h"
#include "app/models/tests/test_answer_paper.h"
#include "app/models/tests/test_question_paper_response.h"
#include "app/models/tests/test_question_solution.h"
#include "app/models/tests/test_question_solution_model.h"

namespace engine {
class BuildContext;
}

namespace app {

namespace models {
struct AllCourseData;
struct SectionDetails;
struct TestSeriesData;
struct TestTitleData;
}

// The test series' toolbox, made fresh wherever it is needed (instances share nothing): it turns
// a question paper and a section list into the sections of an answer paper, judges typed answers,
// answers questions about sections, and reads and writes test times.
class TestHelper {
 public:
  using QuestionsBySection = std::map<std::string, std::vector<models::QuestionDetails>>;

  // The options of a question row (a JSON object with "option_1", "option_image_1", …): each pair
  // with a text or an image, up to the first pair that has neither.
  std::vector<models::Option> getOptionsList(const models::Json& row) const;
  // Answer-paper questions for the rows, numbered from `firstNumber`, nothing answered.
  std::vector<models::QuestionDetails> getQuestionDetailsList(const std::vector<models::TestQuestionPaperResponse>& rows,
                                                              std::int64_t firstNumber) const;
  // The sections of a new answer paper, in the order of `sections`, numbered 1, 2, … across
  // them; rows of a section the list does not name are left out. With `shuffle`, each section's
  // questions are shuffled by a generator seeded afresh with `seed`.
  std::vector<models::TestAnswerSection> getTestAnswerSectionsList(
      const std::vector<models::TestQuestionPaperResponse>& rows, const std::vector<models::SectionDetails>& sections,
      bool shuffle, std::int64_t seed, const std::vector<models::TestQuestionPaperResponse>& translatedRows) const;
  // One question of a generated practice test: options 1 to 5 (2 to 5 only with a text), every
  // solution field, state 0.
  models::QuestionDetails convertToQuestionDetails(const models::TestQuestionPaperResponse& row,
                                                   std::int64_t number) const;

  // Whether `typed` is right for a typed-answer question whose one option reads `expected`: a
  // range "((low,high))", a list "[[a,b,c]]", a number, or a word compared without case.
  bool isCorrectSubjectiveAnswer(const std::string& expected, const std::optional<std::string>& typed) const;

  // Whether moving one question forward (or back) from `questionNumber` leaves its section.
  bool isSectionChanged(std::int64_t questionNumber, bool forward, const models::TestAnswerPaper& paper) const;
  // The section holding the question ("" / none when no section does); translations are not
  // searched.
  std::string getTestSectionIdFromCurrentQuestion(std::int64_t questionNumber, const models::TestAnswerPaper& paper) const;
  std::optional<models::TestAnswerSection> getTestSectionFromCurrentQuestion(std::int64_t questionNumber,
                                                                             const models::TestAnswerPaper& paper) const;
  // Whether the section's answer limit forbids answering the question: the limit is reached by
  // other questions of sections with that id.
  bool isMaxQuestionAttempted(std::int64_t questionNumber, const models::TestAnswerSection& section,
                              const models::TestAnswerPaper& paper) const;

  // Total minutes of a time text ("60", "30+30", "20,40"); throws platform::FormatError when a
  // piece is not a whole number.
  std::int64_t getTotalTestTime(const std::string& time) const;
  // Timed per section: the text holds "+" or ",".
  bool isTestRestricted(const std::string& time) const;
  // "7", "01:05", "01:00:05".
  std::string secondsToMinutes(std::int64_t seconds) const;

  // --- A finished paper: its score and overview (test_helper_score.cpp) ---
  // A paper can always be scored: marks that do not read as numbers count 0 and an answer part
  // that is not a number matches no option.
  using Rows = std::vector<models::TestQuestionPaperResponse>;
  // The score sent with the end of the attempt, unrounded.
  double calculateScore(const models::TestAnswerPaper& paper) const;
  // Fills `overview`, the answer groups and the solution lists (partial marking when the text is
  // "1") and gives the overview.
  models::OverviewEntity prepareTestData(const std::string& partialMarking, const models::TestAnswerPaper& paper,
                                         const Rows& rows, const Rows& translatedRows);
  std::vector<models::TestQuestionSolutionModel> convertQuestionUrltoSolution(const Rows& rows) const;
  // Sets both solution lists when the paper has a section.
  void addDataToSolutionList(const models::TestAnswerPaper& paper, const Rows& rows, const Rows& translatedRows);
  // An exactly empty question text takes that of its solution row, when there is one.
  models::QuestionDetails& getQuestionTextFromSolutionList(models::QuestionDetails& question,
                                                           const std::vector<models::TestQuestionSolutionModel>& solutions) const;
  // The question rows and solution records of a practice test, which exist only in its answer
  // paper (test_helper_test_maker.cpp); up to the first question that cannot be converted.
  Rows getTestMakerQuestionsFromAnswerPaper(const models::TestAnswerPaper& paper) const;
  std::vector<models::TestQuestionSolution> getTestMakerSolutionsFromAnswerPaper(const models::TestAnswerPaper& paper) const;

  // --- Opening a test (test_helper_start.cpp) ---
  // The start checks in order (password, attempt switch, device clock, window, attempts left,
  // published), then the test website for web-style tests, else the terms page. A refusal shows
  // its message and opens nothing. `subjectId` is handed to the terms page ("-1" alone).
  static engine::Future<void> startTest(engine::BuildContext& context, std::string subjectId, models::TestTitleData test);
  // True only when the student typed the password that `enciphered` holds.
  static engine::Future<bool> showPasswordDialog(engine::BuildContext& context, std::string enciphered);
  // The test's page on the test website, to take it or (`forResult`) to see its result; none
  // without a stored configuration or a signed-in student. Holds the sign-in token: never log it.
  static engine::Future<std::optional<std::string>> generateUrlForWebview(models::TestTitleData test, bool forResult);
  // The single-test page for the stored student.
  static engine::Future<void> openTest(engine::BuildContext& context, bool isPurchased, std::string testId, std::string thumbnail);
  // False only for a priced series (offer price above 0) whose paid flag is not "1".
  static bool isTestSeriesPurchased(const models::TestSeriesData& series);
  // "" while the test's window is open (or it has none), else "Test hasn't started yet" or
  // "Test has ended"; times are compared in whole milliseconds.
  static std::string timeWindowMessage(const models::TestTitleData& test, std::chrono::system_clock::time_point now);

  // --- A result (app/screens/test_result/view_result_dialog_box.cpp) ---
  // The result of an ended test from its card: "Result not yet declared", the test website's
  // result page for a web-style test, else the result dialog.
  static engine::Future<void> viewResult(engine::BuildContext& context, std::string seriesId, std::string subjectId,
                                         models::TestTitleData test);

  // --- A subjective test (test_helper_subjective.cpp) ---
  // Fetches the test and opens its screen, from a course's content (the course) or a series'
  // subjective tab (the series). A failed fetch opens nothing.
  static engine::Future<void> openSubjectiveTest(engine::BuildContext& context, std::optional<models::AllCourseData> course,
                                                 std::optional<models::TestSeriesData> series, std::string testId);

  // Filled by the result overview, by section title.
  models::OverviewEntity overview;
  QuestionsBySection correctQuestions, incorrectQuestions, unattemptedQuestions;
  QuestionsBySection translatedCorrectQuestions, translatedIncorrectQuestions, translatedUnattemptedQuestions;
  std::map<std::string, std::int64_t> questionCountBySection;
  std::vector<models::TestQuestionSolutionModel> solutionList, translatedSolutionList;
};

}  // namespace app
