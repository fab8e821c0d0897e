/*
 * Reads and writes the replies of the doubt-answering service: a photographed question with its
 * matches, and the video answer to one match. Each reply checks its own status and message, then
 * passes its "data" object to the nested record's fromJson, whose exception ends the whole read.
 * Matches and answers go through key tables shared by both directions; the question is handled key
 * by key because its match list is optional.
 */
#include "app/models/doubts/doubtnut_records.h"

#include "app/models/home/record_lists.h"
#include "app/models/json.h"

namespace app::models {

namespace {

using A = AnswerVideoDetails;

// One key with the member it fills. Each row sets one of the two member pointers, and the loops
// test `text` first and otherwise use `number` unchecked, so a row with neither would apply a null
// member pointer.
struct AnswerField {
  const char* key;
  std::string A::*text = nullptr;
  std::int64_t A::*number = nullptr;
};

const AnswerField kAnswerFields[] = {
    {"view_id", &A::viewId},
    {"question_id", &A::questionId},
    {"ocr_text", &A::ocrText},
    {"is_answered", nullptr, &A::isAnswered},
    {"is_text_answered", nullptr, &A::isTextAnswered},
    {"subject", &A::subject},
    {"chapter", &A::chapter},
    {"class", &A::className},
    {"video_language", &A::videoLanguage},
    {"answer_id", nullptr, &A::answerId},
    {"answer_video", &A::answerVideo},
    {"video_url_prefix", &A::videoUrlPrefix},
    {"text_solution", &A::textSolution},
};

using M = MatchedQuestion;
// Every value of a match is text, so a plain key and member pair is enough here.
const std::pair<const char*, std::string M::*> kMatchFields[] = {
    {"question_id", &M::questionId}, {"ocr_text", &M::ocrText}, {"subject", &M::subject},
    {"chapter", &M::chapter},        {"resource_type", &M::resourceType},
};

}  // namespace

MatchedQuestion MatchedQuestion::fromJson(const Json& map) {
  requireMap(map, "MatchedQuestion");
  MatchedQuestion match;
  for (const auto& [key, member] : kMatchFields) match.*member = requireText(map, key);
  return match;
}

Json MatchedQuestion::toJson() const {
  Json map = Json::object();
  for (const auto& [key, member] : kMatchFields) map[key] = this->*member;
  return map;
}

DoubtnutQuestionData DoubtnutQuestionData::fromJson(const Json& map) {
  requireMap(map, "DoubtnutQuestionData");
  DoubtnutQuestionData question;
  question.questionId = requireText(map, "question_id");
  question.ocrText = requireText(map, "ocr_text");
  question.questionImage = requireText(map, "question_image");
  // The key is looked up first because requireRecords is strict, while a missing or null list is
  // allowed here and leaves the optional unset. A present value that is not a list still reaches
  // requireRecords and fails; an empty list gives a set but empty vector.
  if (const Json* matches = findKey(map, "matched_questions"); matches && !matches->is_null())
    question.matchedQuestions = home::requireRecords<MatchedQuestion>(map, "matched_questions");
  return question;
}

Json DoubtnutQuestionData::toJson() const {
  // An unset list is written as [], which reads back as a set, empty vector. The two do not
  // compare equal, so a question read with null matches differs from its own round trip.
  return Json{{"question_id", questionId},
              {"ocr_text", ocrText},
              {"question_image", questionImage},
              {"matched_questions", home::recordsJson(matchedQuestions.value_or(std::vector<MatchedQuestion>{}))}};
}

DoubtnutAskResponse DoubtnutAskResponse::fromJson(const Json& map) {
  requireMap(map, "DoubtnutAskResponse");
  DoubtnutAskResponse reply;
  reply.status = requireInt(map, "status");
  reply.message = requireText(map, "message");
  reply.data = DoubtnutQuestionData::fromJson(requireObject(map, "data"));
  return reply;
}

Json DoubtnutAskResponse::toJson() const { return Json{{"status", status}, {"message", message}, {"data", data.toJson()}}; }

AnswerVideoDetails AnswerVideoDetails::fromJson(const Json& map) {
  requireMap(map, "AnswerVideoDetails");
  AnswerVideoDetails answer;
  for (const auto& field : kAnswerFields) {
    // The row decides the JSON type that is demanded: "is_answered" has no text member and must be
    // the number 1, not the text "1", while "view_id" must be text.
    if (field.text)
      answer.*field.text = requireText(map, field.key);
    else
      answer.*field.number = requireInt(map, field.key);
  }
  return answer;
}

Json AnswerVideoDetails::toJson() const {
  Json map = Json::object();
  for (const auto& field : kAnswerFields) {
    if (field.text)
      map[field.key] = this->*field.text;
    else
      map[field.key] = this->*field.number;
  }
  return map;
}

ViewAnswerResponse ViewAnswerResponse::fromJson(const Json& map) {
  requireMap(map, "ViewAnswerResponse");
  ViewAnswerResponse reply;
  reply.status = requireInt(map, "status");
  reply.message = requireText(map, "message");
  reply.data = AnswerVideoDetails::fromJson(requireObject(map, "data"));
  return reply;
}

Json ViewAnswerResponse::toJson() const { return Json{{"status", status}, {"message", message}, {"data", data.toJson()}}; }

}  // namespace app::models
