/*
 * Carries the doubt requests over two routes. Lists, additions and deletions go through the
 * helper's own call or callAnyStatus, with JSON as queries for a GET and as a body for a POST.
 * Questions for the answering service go to the separate doubtClient as form fields. Replies that
 * are read pass through replyJson into a response model, of which the caller gets the data.
 * Failures show up as exceptions, as false for a refused deletion, or only in the log for the view
 * update.
 */
#include "app/api/doubt_client.h"
#include "app/api/network_exceptions.h"
#include "app/api/network_helper.h"
#include "app/api/reply_json.h"
#include "app/helpers/logging.h"
#include "app/models/json.h"

// The student's doubts with their comment threads, and the outside doubt-answering service.
namespace app {

using engine::Future;
using models::Json;
using platform::HttpResponse;

namespace {

RequestOptions withQueries(Json queries) { return RequestOptions{.queries = models::JsonValue(std::move(queries))}; }
RequestOptions withBody(Json body) { return RequestOptions{.body = models::JsonValue(std::move(body))}; }

// The map's texts as form fields, in the map's order.
std::vector<platform::FormField> formFields(const Json& body) {
  std::vector<platform::FormField> fields;
  // A body that is not an object, null included, gives an empty field list rather than an error,
  // so the form is posted without fields.
  if (!body.is_object()) return fields;
  // Text is taken bare and other values are written as JSON, so {"a": "x", "b": 5, "c": null}
  // gives a=x, b=5 and c=null. Dumping text as well would put quotes around it.
  for (const auto& [name, value] : body.items())
    fields.push_back({name, value.is_string() ? value.get<std::string>() : value.dump()});
  return fields;
}

// The common pattern on the doubt client's replies.
Future<HttpResponse> askDoubtService(std::string label, std::string path, Json body) {
  // Held in an optional because it is filled inside the try and read after it.
  std::optional<HttpResponse> reply;
  try {
    reply = co_await NetworkHelper::doubtClient().request(std::move(path), formFields(body));
  } catch (const platform::HttpError& e) {
    dLog(label + " - " + e.what());
    // Callers see the app's own exception type instead of the platform's, with the error's
    // response passed along.
    throw FetchDataException(e.response());
  }
  // Only 200 is success: a 201 or 204 also throws, with the status text as the message.
  if (reply->status != 200) throw BadRequestException(reply->statusText);
  co_return std::move(*reply);
}

}  // namespace

Future<std::vector<models::DoubtData>> NetworkHelper::getdoubt(Json queries) {
  auto options = withQueries(std::move(queries));
  auto reply = co_await call("getdoubt", RequestType::GET, "doubt/get_doubt_list", std::move(options));
  co_return models::DoubtResponse::fromJson(replyJson(reply)).data;
}

Future<bool> NetworkHelper::addDoubt(Json body) {
  auto options = withBody(std::move(body));
  // The reply is not looked at, so true means only that call returned without throwing. This
  // method never yields false.
  co_await call("addDoubt", RequestType::POST, "doubt/add_doubt", std::move(options));
  co_return true;
}

Future<bool> NetworkHelper::deleteDoubt(Json body) {
  auto options = withBody(std::move(body));
  auto reply = co_await callAnyStatus("deleteDoubt", RequestType::POST, "doubt/remove_doubt", std::move(options));
  // The status is judged here instead of raising an exception, so a returned 404 becomes false. An
  // exception thrown by the request itself still reaches the caller, who has to handle both
  // outcomes.
  co_return reply.status == 200;
}

Future<bool> NetworkHelper::addcomment(Json body) {
  auto options = withBody(std::move(body));
  co_await call("addcomment", RequestType::POST, "doubt/add_doubt_comment", std::move(options));
  co_return true;
}

Future<std::vector<models::AddDoubtCommentData>> NetworkHelper::getDoubtComment(Json queries) {
  auto options = withQueries(std::move(queries));
  auto reply = co_await call("getDoubtComment", RequestType::GET, "doubt/get_doubt_comments", std::move(options));
  co_return models::AddDoubtCommentResponse::fromJson(replyJson(reply)).data;
}

Future<std::vector<models::DoubtExamData>> NetworkHelper::getDoubtExam(Json queries) {
  auto options = withQueries(std::move(queries));
  auto reply = co_await call("getDoubtExam", RequestType::GET, "doubt/get_doubt_exams", std::move(options));
  co_return models::DoubtExamResponse::fromJson(replyJson(reply)).data;
}

Future<std::vector<models::DoubtTeacherData>> NetworkHelper::getDoubtTecher(Json queries) {
  auto options = withQueries(std::move(queries));
  auto reply = co_await call("getDoubtTecher", RequestType::GET, "get/getteacherbycourse", std::move(options));
  co_return models::DoubtTeacherResponse::fromJson(replyJson(reply)).data;
}

Future<bool> NetworkHelper::deleteDoubtComment(Json body) {
  auto options = withBody(std::move(body));
  auto reply = co_await callAnyStatus("deleteDoubtComment", RequestType::POST, "doubt/remove_doubt_comment", std::move(options));
  co_return reply.status == 200;
}

Future<models::DoubtnutQuestionData> NetworkHelper::postDoubt(Json body) {
  auto reply = co_await askDoubtService("postDoubt", "post/doubtnut_ask", std::move(body));
  auto question = models::DoubtnutAskResponse::fromJson(replyJson(reply)).data;
  // matchedQuestions may be absent, which the log counts as 0. The question is returned either
  // way, so callers must check the field before using it.
  dLog("postDoubt - " + std::to_string(question.matchedQuestions ? question.matchedQuestions->size() : 0) + " matches");
  co_return question;
}

Future<models::AnswerVideoDetails> NetworkHelper::postViewAnswer(Json body) {
  auto reply = co_await askDoubtService("postViewAnswer", "post/doubtnut_view_answer", std::move(body));
  co_return models::ViewAnswerResponse::fromJson(replyJson(reply)).data;
}

Future<void> NetworkHelper::postUpdateView(Json body) {
  // Only an HttpError is swallowed, and the reply's status is not read, so a caller cannot learn
  // whether the view was recorded. Other exceptions still pass through.
  try {
    co_await NetworkHelper::doubtClient().request("post/doubtnut_update_views", formFields(body));
  } catch (const platform::HttpError& e) {
    dLog(std::string("postUpdateView - ") + e.what());
  }
}

}  // namespace app
