#include <fstream>
#include <iterator>

#include "app/api/network_exceptions.h"
#include "app/api/network_helper.h"
#include "app/api/reply_json.h"
#include "app/helpers/logging.h"
#include "app/models/json.h"
#include "platform/http/http_client.h"

// The two steps of an upload through a presigned address, and the walking tracker.
namespace app {

using engine::Future;
using models::Json;
using platform::HttpResponse;

namespace {

std::string fileBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw std::runtime_error("Cannot read the file " + file.filename().string());
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

Future<std::optional<models::PresignedUrlData>> NetworkHelper::getFileUploadPathfromPresignedUrl(Json body) {
  RequestOptions options{.body = models::JsonValue(std::move(body))};
  auto reply = co_await call("getFileUploadPathfromPresignedUrl", RequestType::POST_RAW,
                             "/post/generateTencentPresignedUrl", std::move(options));
  co_return models::PresignedUrlResponseModel::fromJson(replyJson(reply)).data;
}

Future<std::string> NetworkHelper::uploadFile(std::string presignedUrl, std::filesystem::path file, std::string actualUrl,
                                              std::string contentType, bool logAddress) {
  platform::HttpRequest request;
  request.method = platform::HttpMethod::Put;
  request.url = std::move(presignedUrl);
  request.body = platform::RawBody{.contentType = contentType, .bytes = fileBytes(file)};
  // A bucket answers with any 2xx; anything else, a redirect's last word included, is a refusal.
  std::optional<int> refused;
  try {
    co_await platform::HttpClient::shared().send(std::move(request));
  } catch (const platform::HttpError& e) {
    if (e.kind() != platform::HttpErrorKind::Status || !e.response()) throw;
    refused = e.response()->status;
  }
  if (refused) throw std::runtime_error("Upload failed with status code: " + std::to_string(*refused));
  dLog("Upload successful. Final URL: " + (logAddress ? actualUrl : std::string("(not logged)")));
  co_return actualUrl;
}

Future<CustomResponseModel> NetworkHelper::postWalkingData(Json body) {
  RequestOptions options{.body = models::JsonValue(std::move(body))};
  auto reply = co_await call("postWalkingData", RequestType::POST_RAW, "post/postwalkingtracker", std::move(options));
  co_return CustomResponseModel::fromJson(replyJson(reply));
}

Future<std::vector<models::UserWalkData>> NetworkHelper::getWalkingRecord() {
  RequestOptions none;  // named: g++ 12 may destroy a defaulted co_await argument twice
  auto reply = co_await call("getWalkingRecord", RequestType::GET, "get/userwalkingtracker", std::move(none));
  co_return models::UserWalkingDataModel::fromJson(replyJson(reply)).data;
}

}  // namespace app
