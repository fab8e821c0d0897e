/*
 * Fetches quiz titles, questions and ranks, and reads and submits subjective tests. The four plain
 * reads share one path: getJson sends the queries, and a model's fromJson turns the returned map
 * into records. The two calls about a student's attempt go through callAnyStatus instead, so they
 * hold the raw reply and decide here what its status and body mean. No state is kept between
 * calls.
 */
#include <nlohmann/json.hpp>

#include "app/api/get_json.h"
#include "app/api/network_helper.h"
#include "app/api/reply_json.h"
#include "app/helpers/logging.h"
#include "app/models/quiz/quiz_questions_data.h"
#include "app/models/quiz/quiz_titles_data.h"
#include "app/models/subjective/subjective_test_attempt.h"
#include "app/models/tests/test_pdf_data.h"

// Quizzes and subjective tests.
namespace app {

using engine::Future;
using models::Json;

Future<std::vector<models::QuizTitlesData>> NetworkHelper::getQuizTitles(Json queries) {
  auto map = co_await getJson(*this, "getQuizTitles", "get/quiztitles", std::move(queries));
  co_return models::QuizTitlesResponse::fromJson(map).data;
}

Future<std::vector<models::QuizQuestionsData>> NetworkHelper::getQuizQuestions(Json queries) {
  auto map = co_await getJson(*this, "getQuizQuestions", "get/quizquestion", std::move(queries));
  co_return models::QuizQuestionsResponse::fromJson(map).data;
}

Future<models::QuizRankData> NetworkHelper::getQuizRank(Json queries) {
  auto map = co_await getJson(*this, "getQuizRank", "get/get_quiz_rank", std::move(queries));
  co_return models::QuizRankResponse::fromJson(map).data;
}

Future<models::TestPDFData> NetworkHelper::getTestSubjectiveById(Json queries) {
  auto map = co_await getJson(*this, "getTestSubjectiveById", "get/test_subjective_by_id", std::move(queries));
  // The record is built straight from the object under "data", without a response wrapper as in
  // the calls above.
  co_return models::TestPDFData::fromJson(models::requireObject(map, "data"));
}

// Gives nullopt both for a status other than 200 and for a body of nothing but whitespace: a 200
// with the body " \n" counts as no attempt. The blank check has to come before replyJson, which is
// only meant to see a body with content.
Future<std::optional<models::SubjectiveTestAttemptResponse>> NetworkHelper::getSubjectiveTestAttempt(Json queries) {
  RequestOptions options{.extraHeaders = {{"language", "en"}}, .queries = models::JsonValue(std::move(queries))};
  auto reply = co_await callAnyStatus("getSubjectiveTestAttempt", RequestType::GET, "get/getsubjectivetestattempt",
                                      std::move(options));
  // No attempt yet: the back-end answers without one rather than with an error.
  if (reply.status != 200 || reply.body.find_first_not_of(" \t\r\n") == std::string::npos) co_return std::nullopt;
  co_return models::SubjectiveTestAttemptResponse::fromJson(replyJson(reply));
}

Future<models::PostSubjectiveTestResponse> NetworkHelper::postSubjectiveTestAnswer(Json body) {
  RequestOptions options{.body = models::JsonValue(std::move(body))};
  auto reply = co_await callAnyStatus("postSubjectiveTestAnswer", RequestType::POST_RAW, "post/postsubjectivetest",
                                      std::move(options));
  dLog("postSubjectiveTestAnswer: " + reply.body);
  co_return models::PostSubjectiveTestResponse::fromJson(replyJson(reply));
}

}  // namespace app
