#include "app/api/bucket_upload.h"
#include "app/api/network_exceptions.h"
#include "app/api/network_helper.h"
#include "app/api/reply_json.h"
#include "app/helpers/logging.h"
#include "app/models/json.h"
#include "platform/http/http_upload.h"

// The two steps of an upload through a presigned address, and the walking tracker.
namespace app {

using engine::Future;
using models::Json;
using platform::HttpResponse;

Future<std::optional<models::PresignedUrlData>> NetworkHelper::getFileUploadPathfromPresignedUrl(Json body) {
  RequestOptions options{.body = models::JsonValue(std::move(body))};
  auto reply = co_await call("getFileUploadPathfromPresignedUrl", RequestType::POST_RAW,
                             "/post/generateTencentPresignedUrl", std::move(options));
  co_return models::PresignedUrlResponseModel::fromJson(replyJson(reply)).data;
}

namespace {

std::uint64_t& uploadLimit() {
  static std::uint64_t bytes = 100ull << 20;
  return bytes;
}

}  // namespace

std::uint64_t maxUploadBytes() { return uploadLimit(); }
void setMaxUploadBytes(std::uint64_t bytes) { uploadLimit() = bytes; }

// The bytes go from the disk as they are sent, off the loop: a file of gigabytes is never held.
Future<std::string> NetworkHelper::uploadFile(std::string presignedUrl, std::filesystem::path file, std::string actualUrl,
                                              std::string contentType, bool logAddress) {
  return uploadFileReporting(std::move(presignedUrl), std::move(file), std::move(actualUrl), std::move(contentType), logAddress, {});
}

Future<std::string> uploadFileReporting(std::string presignedUrl, std::filesystem::path file, std::string actualUrl,
                                        std::string contentType, bool logAddress,
                                        std::function<void(platform::HttpProgress)> onProgress) {
  platform::HttpRequest request;
  request.method = platform::HttpMethod::Put;
  request.url = std::move(presignedUrl);
  platform::FileBody body{.contentType = std::move(contentType), .path = std::move(file)};
  // A bucket answers with any 2xx; anything else, a redirect's last word included, is a refusal.
  std::optional<int> refused;
  try {
    co_await platform::sendFile(std::move(request), std::move(body), std::move(onProgress));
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
