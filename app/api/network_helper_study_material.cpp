/*
 * Reads study content through GET requests: a method awaits call, parses the reply with replyJson
 * and lets a response record read the JSON. Methods with a filter pass it as query parameters
 * through withQueries, those without one send default options. Most return only the record's data,
 * while getJobAlertList returns the whole record. No exception is caught here, so failures reach
 * the caller's co_await.
 */
#include "app/api/network_helper.h"
#include "app/api/reply_json.h"
#include "app/models/catalogue/carried_fields.h"
#include "app/models/json.h"

// Notes, notes PDFs, job alerts and study material.
namespace app {

using engine::Future;
using models::Json;

namespace {

// Sets only the queries; the remaining options keep the defaults that RequestOptions gives them,
// as in the methods that pass none.
RequestOptions withQueries(Json queries) { return RequestOptions{.queries = models::JsonValue(std::move(queries))}; }

}  // namespace

// The result may hold no vector at all, which is not the same as an empty one, so check it before
// dereferencing.
Future<std::optional<std::vector<models::Notes2CategoryData>>> NetworkHelper::getNotes2CategoriesList() {
  RequestOptions none;  // named: g++ 12 may destroy a defaulted co_await argument twice
  auto reply = co_await call("getNotes2CategoriesList", RequestType::GET, "get/notes2_unique_categories", std::move(none));
  co_return models::Notes2CategoriesResponse::fromJson(replyJson(reply)).data;
}

Future<std::optional<std::vector<models::Notes2Pdfdata>>> NetworkHelper::getNotes2PdfsByCategory(Json queries) {
  auto reply = co_await call("getNotes2PdfsByCategory", RequestType::GET, "get/notes2_list", withQueries(std::move(queries)));
  co_return models::Notes2PdfsByCategoryResponse::fromJson(replyJson(reply)).data;
}

// Has no nullopt case, unlike the two notes2 methods: a caller sees an empty vector when there is
// nothing to show.
Future<std::vector<models::DynamicNotesCategoryDataModel>> NetworkHelper::getDynamicNotesCategories() {
  RequestOptions none;
  auto reply = co_await call("getDynamicNotesCategories", RequestType::GET, "get/notes_unique_categories", std::move(none));
  co_return models::DynamicNotesCategoryResponseModel::fromJson(replyJson(reply)).data;
}

Future<std::vector<models::DynamicNotesDataModel>> NetworkHelper::getDynamicNotes(Json queries) {
  auto reply = co_await call("getDynamicNotes", RequestType::GET, "get/notes_list", withQueries(std::move(queries)));
  co_return models::DynamicNotesResponseModel::fromJson(replyJson(reply)).data;
}

Future<models::JobAlerList> NetworkHelper::getJobAlertList(Json queries) {
  auto reply = co_await call("getJobAlertList", RequestType::GET, "get/job_notifications", withQueries(std::move(queries)));
  co_return models::JobAlerList::fromJson(replyJson(reply));
}

Future<std::vector<models::StudyMaterialData>> NetworkHelper::getStudyMaterialByType(Json queries) {
  auto reply = co_await call("getStudyMaterialByType", RequestType::GET, "get/studymaterialbytype", withQueries(std::move(queries)));
  co_return models::StudyMaterialResponse::fromJson(replyJson(reply)).data;
}

}  // namespace app
