/*
 * Reads quiz questions and the rank reply strictly and writes them back. For a question, one table
 * of key, label and member drives reading, writing and the log text, which keeps the three in
 * step. The selected option lives outside that table: copyWith sets it on a copy, and the JSON and
 * text forms leave it out.
 */
#include "app/models/quiz/quiz_questions_data.h"

#include "app/models/home/record_lists.h"

namespace app::models {

namespace {

using Q = QuizQuestionsData;

struct Field {
  const char* key;
  const char* label;  // as toString writes it
  std::string Q::*member;
};

// selectedOption has no row, so it is lost when a question goes through toJson and fromJson.
const Field kFields[] = {
    {"id", "id", &Q::id},
    {"quiz_id", "quizId", &Q::quizId},
    {"question", "question", &Q::question},
    {"option_1", "option1", &Q::option1},
    {"option_2", "option2", &Q::option2},
    {"option_3", "option3", &Q::option3},
    {"option_4", "option4", &Q::option4},
    {"option_5", "option5", &Q::option5},
    {"answer", "answer", &Q::answer},
    {"solution_heading", "solutionHeading", &Q::solutionHeading},
    {"solution_text", "solutionText", &Q::solutionText},
    {"solution_image", "solutionImage", &Q::solutionImage},
    {"solution_video", "solutionVideo", &Q::solutionVideo},
    {"correct_score", "correctScore", &Q::correctScore},
    {"negative_score", "negativeScore", &Q::negativeScore},
    {"difficulty_level", "difficultyLevel", &Q::difficultyLevel},
    {"question_image", "questionImage", &Q::questionImage},
    {"option_image_1", "optionImage1", &Q::optionImage1},
    {"option_image_2", "optionImage2", &Q::optionImage2},
    {"option_image_3", "optionImage3", &Q::optionImage3},
    {"option_image_4", "optionImage4", &Q::optionImage4},
    {"option_image_5", "optionImage5", &Q::optionImage5},
};

// Lives at namespace scope so that optionText and optionImage can return a reference to it for a
// number outside 1 to 5.
const std::string kNone;

}  // namespace

QuizQuestionsData QuizQuestionsData::fromJson(const Json& map) {
  requireMap(map, "QuizQuestionsData");
  QuizQuestionsData question;
  // Every row is required text, so a question with fewer than five options must still send the
  // remaining keys as text.
  for (const Field& field : kFields) question.*field.member = requireText(map, field.key);
  return question;
}

Json QuizQuestionsData::toJson() const {
  Json map = Json::object();
  for (const Field& field : kFields) map[field.key] = this->*field.member;
  return map;
}

// Stores the number as decimal text, so copyWith(3) sets "3". The question it is called on stays
// unchanged.
QuizQuestionsData QuizQuestionsData::copyWith(int option) const {
  QuizQuestionsData copy = *this;
  copy.selectedOption = std::to_string(option);
  return copy;
}

// Numbers start at 1, like the member names. The reference for 1 to 5 points into this question
// and must not outlive it.
const std::string& QuizQuestionsData::optionText(int number) const {
  switch (number) {
    case 1: return option1;
    case 2: return option2;
    case 3: return option3;
    case 4: return option4;
    case 5: return option5;
    default: return kNone;
  }
}

const std::string& QuizQuestionsData::optionImage(int number) const {
  switch (number) {
    case 1: return optionImage1;
    case 2: return optionImage2;
    case 3: return optionImage3;
    case 4: return optionImage4;
    case 5: return optionImage5;
    default: return kNone;
  }
}

std::string QuizQuestionsData::toString() const {
  std::string text = "QuizQuestionsData(";
  bool first = true;
  for (const Field& field : kFields) {
    // The separator goes before each pair except the first, giving "QuizQuestionsData(id: 7,
    // quizId: 2, ...". Wrapping the label in std::string is needed because two C strings cannot be
    // joined with +.
    text += (first ? "" : ", ") + std::string(field.label) + ": " + this->*field.member;
    first = false;
  }
  return text + ")";
}

QuizQuestionsResponse QuizQuestionsResponse::fromJson(const Json& map) {
  requireMap(map, "QuizQuestionsResponse");
  QuizQuestionsResponse reply;
  reply.status = requireInt(map, "status");
  reply.message = requireText(map, "message");
  reply.data = home::requireRecords<QuizQuestionsData>(map, "data");
  reply.total = requireInt(map, "total");
  return reply;
}

Json QuizQuestionsResponse::toJson() const {
  return Json{{"status", status}, {"message", message}, {"data", home::recordsJson(data)}, {"total", total}};
}

QuizRankData QuizRankData::fromJson(const Json& map) {
  requireMap(map, "QuizRankData");
  // The initialisers are positional. All three come from requireInt, so swapping two of them would
  // still compile and silently mix up the numbers.
  return QuizRankData{requireInt(map, "rank"), requireInt(map, "total"), requireInt(map, "full_scorers")};
}

Json QuizRankData::toJson() const { return Json{{"rank", rank}, {"total", total}, {"full_scorers", fullScorers}}; }

QuizRankResponse QuizRankResponse::fromJson(const Json& map) {
  requireMap(map, "QuizRankResponse");
  QuizRankResponse reply;
  reply.status = requireInt(map, "status");
  // Here `message` is a whole number, unlike the text `message` in QuizQuestionsResponse.
  reply.message = requireInt(map, "message");
  // `data` is a single map in this reply, not a list of records.
  reply.data = QuizRankData::fromJson(requireObject(map, "data"));
  return reply;
}

Json QuizRankResponse::toJson() const { return Json{{"status", status}, {"message", message}, {"data", data.toJson()}}; }

}  // namespace app::models
