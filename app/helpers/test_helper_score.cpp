/*
 * Judges an answered paper question by question, once as a bare number in calculateScore and once
 * as a full result in prepareTestData. Both read the choice through chosenNumbers and the key
 * through answerParts; calculateScore then goes by exact match, while prepareTestData goes through
 * judge, which can also mark partially. prepareTestData works on the helper's own state: it starts
 * a new overview, fills the solution lists, and then sorts copies of the questions into the
 * correct, incorrect and unattempted groups by section title. The solution lists have to be filled
 * before the section loop, because question texts missing from the paper are looked up there.
 */
#include <algorithm>
#include <cmath>

#include "app/helpers/blank_text.h"
#include "app/helpers/test_helper.h"
#include "platform/text/number_text.h"

namespace app {

using models::QuestionDetails;
using models::TestAnswerPaper;
using models::TestQuestionSolutionModel;

namespace {

// Marks that do not read as a number count nothing rather than keep the paper from being sent.
double marksOf(const std::string& text) { return platform::tryParseDouble(text).value_or(0); }

// The answer's parts at every ",", each without its surrounding blanks ("1, 3" names 3); an
// empty answer is one empty part.
std::vector<std::string> answerParts(const std::string& answer) {
  // The result holds at least one part, which judge relies on when it divides by the number of
  // parts. For "1, 3" the comma is at 1, so the first part is "1"; the search goes on from 2,
  // finds no comma, and " 3" is trimmed to "3". A trailing comma adds an empty last part.
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (true) {
    const auto at = answer.find(',', start);
    parts.push_back(trimmed(std::string_view(answer).substr(start, at == std::string::npos ? std::string::npos : at - start)));
    if (at == std::string::npos) return parts;
    start = at + 1;
  }
}

bool contains(const std::vector<std::string>& parts, const std::string& text) {
  return std::find(parts.begin(), parts.end(), text) != parts.end();
}

// The option numbers of the chosen options: the one rule by which both the overview and the
// score sent judge a choice, so a result never contradicts its own score.
std::vector<std::int64_t> chosenNumbers(const QuestionDetails& question) {
  // The numbers keep the order of the options, and an empty result is what both callers take to
  // mean unattempted.
  std::vector<std::int64_t> chosen;
  for (const auto& option : question.options)
    if (option.selected) chosen.push_back(option.optionNumber);
  return chosen;
}

// Every answer part chosen and nothing else: a choice of every option is not the answer.
bool exactlyTheAnswer(const std::vector<std::string>& parts, const std::vector<std::int64_t>& chosen) {
  // The sizes are compared first, so an empty choice fails at once, as there is at least one part.
  // With the answer "1,3", choosing 1 and 3 in either order passes, and choosing 1, 2 and 3 fails
  // on size. A part that does not read as a number fails the whole match.
  return chosen.size() == parts.size() && std::all_of(parts.begin(), parts.end(), [&](const std::string& part) {
           const auto number = platform::tryParseInt(part);
           return number && std::find(chosen.begin(), chosen.end(), *number) != chosen.end();
         });
}

// The verdict on one question. The gain is above 0 only for a correct one; what a wrong answer
// costs is left to the caller, which reads the negative marks itself.
struct Judgement {
  bool attempted = false;
  bool correct = false;
  double gain = 0;
};

// One question as the overview sees it: by the exact set of chosen options, or with partial
// marking by how many of the chosen options the answer names.
Judgement judge(const QuestionDetails& question, bool partialMarking) {
  const auto parts = answerParts(question.answer);
  const auto chosen = chosenNumbers(question);
  Judgement result{.attempted = !chosen.empty()};
  result.correct = exactlyTheAnswer(parts, chosen);
  double share = 1;
  // With partial marking a choice is correct when none of its options is outside the answer, and
  // the gain shrinks to the share of the answer found. For the answer "1,3" worth 4 marks,
  // choosing 1 gives 1 hit of 2 parts, so 4 * 0.5 = 2. Choosing 1 and 2 gives 1 hit for 2 chosen,
  // so it is wrong and gains nothing.
  if (partialMarking && !chosen.empty()) {
    const auto hits = std::count_if(chosen.begin(), chosen.end(),
                                    [&](std::int64_t number) { return contains(parts, std::to_string(number)); });
    result.correct = static_cast<std::size_t>(hits) == chosen.size();
    share = static_cast<double>(hits) / static_cast<double>(parts.size());
  }
  if (result.correct) result.gain = marksOf(question.positiveMarks) * share;
  return result;
}

// The member pointers name the matching time field in the section and in the paper, so one call
// keeps both sums in step.
void addTimes(models::SectionOverviewEntity& section, models::OverviewEntity& overview, std::int64_t models::SectionOverviewEntity::*sectionTime,
              std::int64_t models::OverviewEntity::*paperTime, std::int64_t seconds) {
  section.*sectionTime += seconds;
  overview.*paperTime += seconds;
}

}  // namespace

double TestHelper::calculateScore(const TestAnswerPaper& paper) const {
  double sum = 0;
  for (const auto& section : paper.testSections)
    for (const auto& question : section.questions) {
      const auto chosen = chosenNumbers(question);
      // An unattempted question neither gains nor loses marks, so it has to be skipped before the
      // match, which would fail and deduct the negative marks.
      if (chosen.empty()) continue;
      if (exactlyTheAnswer(answerParts(question.answer), chosen))
        sum += marksOf(question.positiveMarks);
      else
        sum -= marksOf(question.negativeMarks);
    }
  return sum;
}

std::vector<TestQuestionSolutionModel> TestHelper::convertQuestionUrltoSolution(const Rows& rows) const {
  std::vector<TestQuestionSolutionModel> solutions;
  solutions.reserve(rows.size());
  for (const auto& row : rows)
    solutions.push_back({.id = row.id,
                         .question = row.question,
                         .solutionHeading = row.solutionHeading,
                         .solutionText = row.solutionText,
                         .solutionVideo = row.solutionVideo,
                         .solutionImage1 = row.solutionImage1,
                         .solutionImage2 = row.solutionImage2});
  return solutions;
}

void TestHelper::addDataToSolutionList(const TestAnswerPaper& paper, const Rows& rows, const Rows& translatedRows) {
  // Returns before touching either list, so for a paper without sections both keep what they held.
  if (paper.testSections.empty()) return;
  solutionList = convertQuestionUrltoSolution(rows);
  translatedSolutionList = convertQuestionUrltoSolution(translatedRows);
}

QuestionDetails& TestHelper::getQuestionTextFromSolutionList(QuestionDetails& question,
                                                             const std::vector<TestQuestionSolutionModel>& solutions) const {
  // A text that came with the paper wins over the one in the solution list. The question is
  // changed in place and handed back by reference, so callers pass their own copy when the paper
  // must not change.
  if (!question.question.empty()) return question;
  // Without its row the text stays empty: the paper must still be scored and sent.
  auto found = std::find_if(solutions.begin(), solutions.end(),
                            [&](const TestQuestionSolutionModel& s) { return s.id == question.questionId; });
  if (found != solutions.end()) question.question = found->question;
  return question;
}

models::OverviewEntity TestHelper::prepareTestData(const std::string& partialMarking, const TestAnswerPaper& paper,
                                                   const Rows& rows, const Rows& translatedRows) {
  using models::OverviewEntity;
  using models::SectionOverviewEntity;
  // Assigning a new value drops the counts, times and section list of an earlier call, which would
  // otherwise be added to. The total is the paper's own marks, not the sum over its questions.
  overview = OverviewEntity{.total = marksOf(paper.marks)};
  addDataToSolutionList(paper, rows, translatedRows);
  if (paper.testSections.empty()) return overview;

  // Only the exact text "1" turns partial marking on.
  const bool partial = partialMarking == "1";
  // Summed as real numbers; only what is shown is rounded.
  double running = 0;
  for (const auto& section : paper.testSections) {
    const std::string& title = section.sectionTitle;
    // Each group gets an empty entry for this title, so a section with, say, no wrong answers is
    // still found in the map, and questions from an earlier call are dropped.
    for (auto* groups : {&correctQuestions, &incorrectQuestions, &unattemptedQuestions, &translatedCorrectQuestions,
                         &translatedIncorrectQuestions, &translatedUnattemptedQuestions})
      (*groups)[title] = {};
    questionCountBySection[title] = static_cast<std::int64_t>(section.questions.size());
    SectionOverviewEntity figures{.sectionName = title, .sectionId = section.sectionId, .cutoffScore = section.cutoffScore};
    double sectionTotal = 0;

    for (std::size_t j = 0; j < section.questions.size(); ++j) {
      // Works on a copy, since the paper is const and the missing text is written into the
      // question.
      QuestionDetails q = section.questions[j];
      getQuestionTextFromSolutionList(q, solutionList);
      std::optional<QuestionDetails> tq;
      // A translation belongs to the question at the same index. When the section has fewer
      // translations than questions, the later questions go without one, and their translated
      // groups stay shorter than the originals.
      if (!section.translation.empty() && !translatedSolutionList.empty() && j < section.translation.size()) {
        tq = section.translation[j];
        getQuestionTextFromSolutionList(*tq, translatedSolutionList);
      }
      // Counts the full positive marks whatever the verdict, so the section total is what could
      // have been reached.
      sectionTotal += marksOf(q.positiveMarks);
      // The verdict comes from the original question alone; its translation just follows it into
      // the matching group.
      const Judgement verdict = judge(q, partial);
      // Stores copies, so it has to run after the question texts have been looked up.
      auto file = [&](TestHelper::QuestionsBySection& group, TestHelper::QuestionsBySection& translatedGroup) {
        group[title].push_back(q);
        if (tq) translatedGroup[title].push_back(*tq);
      };
      if (verdict.correct) {
        figures.score += verdict.gain;
        running += verdict.gain;
        addTimes(figures, overview, &SectionOverviewEntity::correctAnswerTimeConsumed, &OverviewEntity::correctAnswerTimeConsumed, q.timeConsumed);
        ++figures.correct;
        ++overview.correct;
        file(correctQuestions, translatedCorrectQuestions);
      } else if (verdict.attempted) {
        // A wrong answer costs its full negative marks, with or without partial marking.
        const double negative = marksOf(q.negativeMarks);
        figures.score -= negative;
        running -= negative;
        addTimes(figures, overview, &SectionOverviewEntity::wrongAnswerTimeConsumed, &OverviewEntity::wrongAnswerTimeConsumed, q.timeConsumed);
        ++figures.incorrect;
        ++overview.incorrect;
        file(incorrectQuestions, translatedIncorrectQuestions);
      } else {
        addTimes(figures, overview, &SectionOverviewEntity::unAttemptedAnswerTimeConsumed, &OverviewEntity::unAttemptedAnswerTimeConsumed,
                 q.timeConsumed);
        ++figures.unattempted;
        ++overview.unattempted;
        file(unattemptedQuestions, translatedUnattemptedQuestions);
      }
      // Runs for every question after its branch, so the total time equals the correct, wrong and
      // unattempted times together.
      addTimes(figures, overview, &SectionOverviewEntity::totalTimeConsumed, &OverviewEntity::totalTimeConsumed, q.timeConsumed);
    }
    // The answer file holds a whole number here: the nearest one to the real sum.
    figures.total = std::llround(sectionTotal);
    overview.sectionOverviewEntityList.push_back(std::move(figures));
  }
  overview.score = running;
  return overview;
}

}  // namespace app
