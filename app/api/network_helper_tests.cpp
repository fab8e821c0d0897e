/*
 * Talks to the test back-end and turns its replies into records. Many reads go through getJson,
 * most posts through postJson, and files at whole addresses through fileWithoutToken, with
 * question papers and solutions built by buildFromReply. Methods that need the raw failure, such
 * as checkTestAttempts and getTestResultAnalysis, ask client() directly and translate HttpError
 * themselves. getTestResultAnalysis first fetches an address and then hands it to
 * getTestResultData. Nothing is remembered between calls, so the order of start, end and result
 * requests is up to the caller.
 */
#include <charconv>

#include "app/api/api_origin.h"
#include "app/api/get_json.h"
#include "app/api/network_exceptions.h"
#include "app/api/network_helper.h"
#include "app/api/reply_json.h"
#include "app/config/flavor_config.h"
#include "app/helpers/logging.h"
#include "app/models/home/record_lists.h"
#include "app/models/json.h"
#include "app/models/tests/end_test_attempt_response.h"
#include "app/models/tests/test_answer_paper.h"
#include "app/models/tests/test_maker_generate_questions_response.h"
#include "app/models/tests/test_question_paper_response.h"
#include "app/models/tests/test_question_solution.h"
#include "app/models/tests/test_result_model.h"
#include "app/models/tests/test_result_rank.h"
#include "app/models/tests/test_result_response.h"
#include "app/models/tests/test_section_response.h"
#include "app/models/tests/test_series_data.h"
#include "app/models/tests/test_series_subject.h"
#include "app/models/tests/test_term.h"
#include "app/models/tests/test_title_response_model.h"

// The test series: catalogue, tests of a series, the attempt, results and saved questions.
namespace app {

using engine::Future;
using models::Json;
using platform::HttpResponse;

namespace {

// Shared by the four catalogue methods, which differ only in label and path and return this Future
// as it is. The parameters are values because the coroutine outlives the caller's statement:
// copies in its frame stay valid while the request runs, references might not.
Future<std::vector<models::TestSeriesData>> seriesList(NetworkHelper api, std::string label, std::string path,
                                                       Json queries) {
  auto map = co_await getJson(api, std::move(label), std::move(path), std::move(queries));
  co_return models::TestSeriesResponseModel::fromJson(map).data;
}

// A whole address read without the student's token (paper, solution and answer files).
Future<HttpResponse> fileWithoutToken(NetworkHelper api, std::string label, std::string url) {
  RequestOptions options{.disableAuthorization = true};
  return api.call(std::move(label), RequestType::GET_RAW, std::move(url), std::move(options));
}

// Not a coroutine itself: it passes on call's Future, so the reply or the exception arrives at the
// caller's co_await.
Future<HttpResponse> postJson(NetworkHelper api, std::string label, std::string path, Json body) {
  RequestOptions options{.body = models::JsonValue(std::move(body))};
  return api.call(std::move(label), RequestType::POST_RAW, std::move(path), std::move(options));
}

// The reply's elements read one by one; the reply must be a list.
template <class Record>
std::vector<Record> recordsOfList(const Json& list, std::string_view what) {
  // The check has to come before the loop: nlohmann::json would walk an object value by value and
  // treat null as an empty list, so a wrong reply could pass for a valid one. The text in what
  // tells which file was at fault.
  if (!list.is_array()) throw models::JsonReadError(std::string(what) + ": expected a list");
  std::vector<Record> records;
  records.reserve(list.size());
  // An exception from one element ends the loop and drops the records read so far; there is no
  // partial list.
  for (const auto& element : list) records.push_back(Record::fromJson(element));
  return records;
}

// A text of digits with an optional sign as a number; none for anything else.
std::optional<long long> wholeNumber(std::string_view text) {
  // std::from_chars accepts a leading minus but not a plus, so the plus is cut off first: "+1"
  // gives 1 and "-3" gives -3.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  long long value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be used up. For "12a" parsing stops after two of three characters and for
  // "1.0" at the point, so both give none. A number too large for long long comes back as an error
  // and gives none as well.
  if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return value;
}

}  // namespace

Future<std::vector<models::TestSeriesData>> NetworkHelper::getAllTestSeries(Json queries) {
  return seriesList(*this, "getAllTestSeries", "get/test_series", std::move(queries));
}

Future<std::vector<models::TestSeriesData>> NetworkHelper::getMyTestSeries(Json queries) {
  return seriesList(*this, "getMyTestSeries", "get/purchasedtest_series", std::move(queries));
}

Future<std::vector<models::TestSeriesData>> NetworkHelper::getLiveTestSeries(Json queries) {
  return seriesList(*this, "getLiveTestSeries", "get/test_series_live", std::move(queries));
}

Future<std::vector<models::TestSeriesData>> NetworkHelper::getPreviousYear(Json queries) {
  return seriesList(*this, "getPreviousYear", "get/test_series_free", std::move(queries));
}

Future<std::optional<models::TestSeriesData>> NetworkHelper::getTestSeriesById(Json queries) {
  auto map = co_await getJson(*this, "getTestSeriesById", "Test_Series/test_series_by_id", std::move(queries));
  // The pointer leads into map, which therefore has to stay alive until the record is built. A
  // reply that is no object, has no data, or has data that is a list, null or an empty object
  // means that no series was found, and yields nullopt instead of an exception.
  const Json* data = map.is_object() ? models::findKey(map, "data") : nullptr;
  if (!data || !data->is_object() || data->empty()) co_return std::nullopt;
  co_return models::TestSeriesData::fromJson(*data);
}

Future<std::vector<models::TestSeriesSubjectDataModel>> NetworkHelper::getTestSeriesSubjects(Json queries) {
  auto map = co_await getJson(*this, "getTestSeriesSubjects", "get/testseries_subjects", std::move(queries));
  co_return models::TestSeriesSubjectResponseModel::fromJson(map).data;
}

Future<models::TestTitleResponseModel> NetworkHelper::getTestSeries(Json queries) {
  auto map = co_await getJson(*this, "getTestSeries", "get/test_titleV2", std::move(queries));
  co_return models::TestTitleResponseModel::fromJson(map);
}

Future<models::TestTitleData> NetworkHelper::getTestTitleById(Json queries) {
  auto map = co_await getJson(*this, "getTestTitleById", "get/test_title_by_id", std::move(queries));
  // Unlike getTestSeriesById, this method has no way to say "not found": it returns a plain
  // record, so a reply without an object under data has to fail.
  models::requireMap(map, "test reply");
  co_return models::TestTitleData::fromJson(models::requireObject(map, "data"));
}

Future<models::TestTerm> NetworkHelper::getTestTerms(Json queries) {
  // The instructions live on the edition's own base, also while a test pass's base is current.
  RequestOptions options{.newBaseUrl = FlavorConfig::instance().baseUrlAlias,
                         .queries = models::JsonValue(std::move(queries))};
  auto reply = co_await call("getTestTerms", RequestType::GET, "get/get_test_termsV2", std::move(options));
  co_return models::TestTerm::fromJson(replyJson(reply));
}

Future<std::vector<models::SectionDetails>> NetworkHelper::getTestSectionList(Json queries) {
  auto map = co_await getJson(*this, "getTestSectionList", "Test_Series/test_section", std::move(queries));
  co_return models::TestSectionResponse::fromJson(map).data;
}

Future<std::vector<models::TestQuestionPaperResponse>> NetworkHelper::getQuestionPaper(std::string url) {
  auto reply = co_await fileWithoutToken(*this, "getQuestionPaper", std::move(url));
  // Papers are large: they are read on a worker. A named lambda: see NetworkHelper::call.
  auto rows = [](const Json& paper) { return recordsOfList<models::TestQuestionPaperResponse>(paper, "question paper"); };
  // Awaited here rather than passed on as a Future, so that rows, a local of this coroutine, lives
  // until the paper has been built.
  co_return co_await buildFromReply(std::move(reply), rows);
}

Future<bool> NetworkHelper::checkTestAttempts(Json queries) {
  RequestOptions options{.queries = models::JsonValue(std::move(queries))};
  // Declared outside the try block because the status is read after it; the optional stays empty
  // until the request has succeeded.
  std::optional<HttpResponse> reply;
  try {
    // Uses client() instead of call because the handler below needs the HttpError with its status;
    // call reports failures as FetchDataException.
    reply = co_await client().request(RequestType::GET, "Test_Series/check_test_attempts", std::move(options));
  } catch (const platform::HttpError& e) {
    // 404 is the back-end's way of saying that no attempt is left.
    if (e.response() && e.response()->status == 404) co_return false;
    // Every other HttpError ends here, including one without a response, which is why the test
    // above looks at e.response() before reading its status.
    throw FetchDataException(e.response());
  }
  // A reply that raised no HttpError can still be something other than 200, for example 204; that
  // counts as a failure and not as permission to start an attempt.
  if (reply->status != 200) throw BadRequestException(reply->body);
  co_return true;
}

Future<models::TestAttempt> NetworkHelper::getEndTestAttemptResponse(Json body) {
  auto reply = co_await postJson(*this, "getEndTestAttemptResponse", "Test_Series/end_test_attemptv4", std::move(body));
  // Only the attempt itself is handed on; whatever else the response record holds is dropped here.
  co_return models::EndTestAttemptResponse::fromJson(replyJson(reply)).data.testAttempt;
}

Future<models::TestResultResponseData> NetworkHelper::getTestResult(Json queries) {
  auto map = co_await getJson(*this, "getTestResult", "Test_Series/test_attempt_with_urls", std::move(queries));
  co_return models::TestResultResponse::fromJson(map).data;
}

// Works in two requests: the first yields the address of the analysis, the second, in
// getTestResultData, reads the analysis from it. The try block covers only the first request, so
// exceptions from parsing or from the second one leave unchanged. A caller must expect nullopt as
// well as a result.
Future<std::optional<models::TestResultModel>> NetworkHelper::getTestResultAnalysis(Json queries) {
  RequestOptions options{.queries = models::JsonValue(std::move(queries))};
  std::optional<HttpResponse> reply;
  try {
    reply = co_await client().request(RequestType::GET, "Test_Series/get_test_analysis_url", std::move(options));
  } catch (const platform::HttpError& e) {
    dLog(std::string("getTestResultAnalysis - ") + e.what());
    throw FetchDataException(e.response());
  }
  const Json map = replyJson(*reply);
  // The body is parsed before the status is judged, so that the exception can carry the server's
  // own message. When the body is not an object there is no message to quote and the exception
  // gets nullopt.
  if (reply->status != 200) throw BadRequestException(map.is_object() ? models::readText(map, "message") : std::nullopt);
  models::requireMap(map, "analysis address reply");
  const std::string address = models::requireText(map, "data");
  // An address that is empty or made only of spaces, tabs and line breaks means there is no
  // analysis to load: the method ends with nullopt and sends no second request.
  if (address.find_first_not_of(" \t\r\n") == std::string::npos) co_return std::nullopt;
  co_return co_await getTestResultData(address);
}

Future<models::RankData> NetworkHelper::getUserTestRank(Json queries) {
  auto map = co_await getJson(*this, "getUserTestRank", "get/get_test_rankv2", std::move(queries));
  co_return models::TestResultRankResponse::fromJson(map).data;
}

Future<std::vector<models::TopScorersModel>> NetworkHelper::getTopTestScorers(Json queries) {
  RequestOptions options{.queries = models::JsonValue(std::move(queries))};
  std::optional<HttpResponse> reply;
  try {
    reply = co_await client().request(RequestType::GET, "get/get_top_test_scorers", std::move(options));
  } catch (const platform::HttpError& e) {
    dLog(std::string("getTopTestScorers - ") + e.what());
    throw FetchDataException(e.response());
  }
  // The status is judged before parsing, the reverse of getTestResultAnalysis: the exception takes
  // the raw body, so a refusal that is not JSON is still reported as a BadRequestException and not
  // as a reading error.
  if (reply->status != 200) throw BadRequestException(reply->body);
  const Json map = replyJson(*reply);
  models::requireMap(map, "top scorers reply");
  co_return home::requireRecords<models::TopScorersModel>(map, "data");
}

Future<std::vector<models::TestQuestionSolution>> NetworkHelper::getTestSolutions(std::string url) {
  auto reply = co_await fileWithoutToken(*this, "getTestSolutions", std::move(url));
  // The row check of recordsOfList is not used here; TestSolutionResponse reads the whole parsed
  // reply and only its data is kept.
  auto rows = [](const Json& list) { return models::TestSolutionResponse::fromJson(list).data; };
  co_return co_await buildFromReply(std::move(reply), rows);
}

Future<models::TestAnswerPaper> NetworkHelper::getTestAnswerUrl(std::string url) {
  auto reply = co_await fileWithoutToken(*this, "getTestAnswerUrl", std::move(url));
  // The bucket serves the answer file as bytes, a document host as JSON: both read the same.
  if (reply.isJsonObject()) co_return models::TestAnswerPaper::fromJson(*reply.json);
  // Also reached by a JSON reply that is not an object, since isJsonObject is false for it; the
  // body text then goes to fromRawJson.
  co_return models::TestAnswerPaper::fromRawJson(reply.body);
}

Future<std::vector<models::TestQuestionPaperResponse>> NetworkHelper::getSavedQuestion() {
  std::optional<HttpResponse> reply;
  RequestOptions none;  // named: g++ 12 may destroy a defaulted co_await argument twice
  try {
    // Only a FetchDataException is replaced below. Other exceptions, and errors from reading the
    // reply after the try block, keep their own type and text.
    reply = co_await call("getSavedQuestion", RequestType::GET, "Test_Series/getSavedQuestions", std::move(none));
  } catch (const FetchDataException&) {
    throw FetchDataException();  // the generic text: the reply is not handed on
  }
  const Json map = replyJson(*reply);
  models::requireMap(map, "saved questions reply");
  co_return home::requireRecords<models::TestQuestionPaperResponse>(map, "data");
}

// The result is the state after the toggle, not whether the request worked; a failed request
// throws. False also covers a reply that says nothing about questionId, so it must name the same
// question as the body.
Future<bool> NetworkHelper::toggleQuestion(Json body, std::string questionId) {
  std::optional<HttpResponse> reply;
  try {
    reply = co_await postJson(*this, "toggleQuestion", "Test_Series/toggleSaveQuestion", std::move(body));
  } catch (const FetchDataException&) {
    throw FetchDataException();  // the generic text: the reply is not handed on
  }
  // `data` says per question whether it is saved now: 1 or "1" for saved.
  const Json map = replyJson(*reply);
  // Both pointers lead into map, which is why the parsed reply has a name and is not a temporary.
  // Each step tests the one before it, so a missing level ends as a null pointer and not as a
  // failed lookup.
  const Json* data = map.is_object() ? models::readMap(map, "data") : nullptr;
  const Json* saved = data ? models::findKey(*data, questionId) : nullptr;
  // Comparing an empty optional with 1 is false, so a text that is no whole number counts as not
  // saved. Thus "1" gives true, while "0" and "yes" give false.
  co_return saved && wholeNumber(models::asText(*saved).value_or("")) == 1;
}

Future<bool> NetworkHelper::reportQuestion(Json body) {
  RequestOptions options{.body = models::JsonValue(std::move(body))};
  auto reply = co_await callAnyStatus("reportQuestion", RequestType::POST_RAW, "Test_Series/report_question", std::move(options));
  // A refusal turns into false instead of an exception, unlike in checkTestAttempts, so a caller
  // that ignores the result will not notice it.
  co_return reply.status == 200;
}

Future<models::TestMakerGenerateQuestionsResponse> NetworkHelper::generateTestMakerQuestions(Json body) {
  auto reply = co_await postJson(*this, "generateTestMakerQuestions", "Test_maker/generate_questions", std::move(body));
  co_return models::TestMakerGenerateQuestionsResponse::fromJson(replyJson(reply));
}

Future<models::TestResultModel> NetworkHelper::getTestResultData(std::string url) {
  // The address comes from a reply: the student's token goes only to the API's own host.
  RequestOptions options{.disableAuthorization = !isApiOrigin(url)};
  // The address is moved away here, so the options have to be built first: isApiOrigin would
  // otherwise look at a moved-from text.
  auto reply = co_await call("_getTestResultData", RequestType::GET_RAW, std::move(url), std::move(options));
  co_return models::TestResultModel::fromJson(replyJson(reply));
}

}  // namespace app
