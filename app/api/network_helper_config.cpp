/*
 * Loads the configuration, the app settings, the home screen's lists, search and the student's
 * courses. The app settings take several steps: getAppSettings asks the API for two addresses and
 * stores the one for social links, then handleAppSettingsJson downloads the settings document, or
 * falls back to the API's copy, and keeps its text in LocalRepo. getSocialLinkJson later reads the
 * stored address, so it depends on getAppSettings having run before. The other calls send one
 * request and return the parsed reply.
 */
#include "app/api/api_end_points.h"
#include "app/api/api_origin.h"
#include "app/api/course_list_reply.h"
#include "app/api/network_exceptions.h"
#include "app/api/network_helper.h"
#include "app/api/reply_json.h"
#include "app/config/default_config.h"
#include "app/config/flavor_config.h"
#include "app/helpers/logging.h"
#include "app/models/catalogue/all_course_response.h"
#include "app/models/config/configuration_model.h"
#include "app/models/home/record_lists.h"
#include "app/models/json.h"
#include "app/models/tiles/tile_model.h"
#include "app/storage/local_repo.h"
#include "platform/http/http_client.h"

// Configuration, app settings, home and search.
namespace app {

using engine::Future;
using models::Json;
using platform::HttpResponse;

namespace {


// Combines decoding with the check that the top level is a map; the endpoint text names the reply
// for requireMap.
Json replyMap(const HttpResponse& reply, std::string_view endpoint) {
  Json map = replyJson(reply);
  models::requireMap(map, endpoint);
  return map;
}

// NetworkHelper::call's failure rules for a request sent without the app's header set.
Future<HttpResponse> fetchWithoutCredentials(std::string label, std::string url) {
  // Optional because the reply is assigned inside the try and used after it. By the status check
  // it surely has a value, as the handler always throws.
  std::optional<HttpResponse> reply;
  platform::HttpRequest request{.url = std::move(url)};  // a named request: see fetchDocument
  try {
    reply = co_await platform::HttpClient::shared().send(std::move(request));
  } catch (const platform::HttpError& e) {
    dLog(label + " - " + e.what());
    throw FetchDataException(e.response());
  }
  if (reply->status != 200) throw BadRequestException(reply->statusText);
  co_return std::move(*reply);
}

// Not a coroutine: g++ 12 may destroy a temporary argument of a co_await twice (an aggregate
// or a defaulted argument), so the requests go out from plain calls or named values.
Future<HttpResponse> fetchDocument(NetworkHelper api, std::string label, std::string url) {
  // Only an address on the API's own origin goes through NetworkHelper::call. Any other host gets
  // a bare request, so the app's headers are not sent to it.
  if (isApiOrigin(url)) return api.call(std::move(label), RequestType::GET_RAW, std::move(url));
  return fetchWithoutCredentials(std::move(label), std::move(url));
}

// A GET without options, started outside any coroutine for the reason above.
Future<HttpResponse> get(NetworkHelper api, std::string label, std::string path) {
  return api.call(std::move(label), RequestType::GET, std::move(path));
}

// A GET of a course list, allowed the catalogue's larger replies.
Future<HttpResponse> getCatalogue(NetworkHelper api, std::string label, std::string path) {
  return api.call(std::move(label), RequestType::GET, std::move(path), RequestOptions{.limits = kCatalogueLimits});
}

// The document as JSON text, as it is kept in the store.
std::string documentText(const HttpResponse& reply) {
  // Three cases lead to valid JSON text: an already decoded reply is encoded again, an undecoded
  // body is decoded first, and a body that is not JSON is wrapped as a JSON string. The body abc
  // is thus stored as "abc" with its quotes.
  if (reply.json) return models::encodeJson(*reply.json);
  auto decoded = models::decodeJson(reply.body);
  return models::encodeJson(decoded ? *decoded : Json(reply.body));
}

// The API's own copy of the app settings, for when the document's address fails.
Future<bool> appSettingsFallback(NetworkHelper api) {
  // Reports a FetchDataException as false and leaves the store as it was; other exceptions go up
  // to the caller. The document's address is not written here.
  std::optional<HttpResponse> reply;
  try {
    reply = co_await get(api, "_appSettingsFallback", "config/mobile-app-config");
  } catch (const FetchDataException& e) {
    dLog("_appSettingsFallback - Failed: " + e.toString());
    co_return false;
  }
  storage::LocalRepo().setAppSettingsJsonData(documentText(*reply));
  co_return true;
}

bool isEmpty(const std::optional<std::string>& text) { return !text || text->empty(); }

}  // namespace

// The configuration is read from the object under "data"; a reply that is not a map, or has no
// such object, throws.
Future<ConfigurationModel> NetworkHelper::getConfiguration() {
  auto reply = co_await get(*this, "getConfiguration", "get/configuration");
  const Json map = replyMap(reply, "configuration reply");
  co_return ConfigurationModel::fromReply(models::requireObject(map, "data"));
}

// Gives true when settings are available or not needed, and false when there is no document to
// load. It talks to the client directly, so it translates HttpError and checks the status itself.
Future<bool> NetworkHelper::getAppSettings() {
  std::optional<HttpResponse> reply;
  RequestOptions none;  // named: see fetchDocument
  try {
    reply = co_await client().request(RequestType::GET, "get/appsettingsurlv2", std::move(none));
  } catch (const platform::HttpError& e) {
    dLog(std::string("getAppSettings - ") + e.what());
    throw FetchDataException(e.response());
  }
  // Decoded before the status check because a failed reply's message is taken from the same map.
  // The message is read only if the reply is a map.
  const Json map = replyJson(*reply);
  if (reply->status != 200) throw BadRequestException(map.is_object() ? models::readText(map, "message") : std::nullopt);
  models::requireMap(map, "app settings reply");
  // Both addresses are read before anything is stored, so a reply missing either of them leaves
  // the store unchanged.
  std::string socialLinksUrl = models::requireText(map, "social_links_url");
  std::string documentUrl = models::requireText(map, "data");

  storage::LocalRepo().setSocialNetworksJsonUrl(std::move(socialLinksUrl));
  // In review mode the settings document is skipped, but the social links address has already been
  // stored by then.
  if (DefaultConfig::inReviewMode()) co_return true;
  if (documentUrl.empty()) co_return false;
  co_return co_await handleAppSettingsJson(std::move(documentUrl));
}

// Downloads the settings document unless the stored copy already serves. A given address wins over
// the stored one; with neither, the result is false and nothing is sent.
Future<bool> NetworkHelper::handleAppSettingsJson(std::optional<std::string> url) {
  storage::LocalRepo repo;
  const auto storedUrl = co_await repo.getAppSettingsJsonUrl();
  if (isEmpty(url)) url = storedUrl;
  if (isEmpty(url)) co_return false;
  // The same address alone is not enough to skip the download: the stored settings must also yield
  // tiles. An address kept from before with no usable tiles is therefore fetched again.
  if (storedUrl == url) {
    auto tiles = co_await repo.getAppSettingsData();
    if (!tiles.empty()) co_return true;
  }

  std::optional<HttpResponse> reply;
  // The failure is carried out of the handler as text because C++ does not allow co_await inside a
  // catch block, and the fallback has to be awaited.
  std::string failure;
  try {
    reply = co_await fetchDocument(*this, "handleAppSettingsJson", *url);
  } catch (const FetchDataException& e) {
    failure = e.toString();
  }
  if (!reply) {
    dLog("handleAppSettingsJson - Primary URL failed: " + failure);
    co_return co_await appSettingsFallback(*this);
  }
  // The address is recorded only after a successful download from it. After the fallback it stays
  // as it was, so a new address is tried again on the next call.
  repo.setAppSettingsJsonData(documentText(*reply));
  repo.setAppSettingsJsonUrl(std::move(*url));
  co_return true;
}

Future<std::vector<SocialLinkModel>> NetworkHelper::getSocialLinkJson() {
  storage::LocalRepo repo;
  const auto url = co_await repo.getSocialNetworksJsonUrl();
  // Without an address the stored links are cleared as well, so old links do not remain after the
  // server has dropped them.
  if (isEmpty(url)) {
    co_await repo.setSocialMediaLinks({});
    co_return std::vector<SocialLinkModel>{};
  }
  auto reply = co_await fetchDocument(*this, "_getSocialLink", *url);
  const Json list = replyJson(reply);
  // The whole list is parsed and sorted before the store is written, so one bad element throws and
  // leaves the earlier links in place.
  if (!list.is_array()) throw models::JsonReadError("social links: expected a list");
  std::vector<SocialLinkModel> links;
  links.reserve(list.size());
  for (const auto& element : list) links.push_back(SocialLinkModel::fromJson(element));
  links = sortedByPosition(std::move(links));
  co_await repo.setSocialMediaLinks(links);
  co_return links;
}

Future<std::vector<SliderData>> NetworkHelper::getSlider(Json queries) {
  RequestOptions options{.queries = models::JsonValue(std::move(queries))};
  auto reply = co_await call("getSlider", RequestType::GET, "get/slider", std::move(options));
  co_return SliderResponse::fromJson(replyJson(reply)).data;
}

Future<std::vector<QuickLinkData>> NetworkHelper::getQuickLink(Json queries) {
  RequestOptions options{.queries = models::JsonValue(std::move(queries))};
  auto reply = co_await call("getQuickLink", RequestType::GET, "get/quick_links", std::move(options));
  co_return QuickLinksResponse::fromJson(replyJson(reply)).data;
}

Future<std::vector<AppCategoryData>> NetworkHelper::getAppCategories() {
  auto reply = co_await get(*this, "getAppCategories", "get/app_categories");
  co_return AppCategoriesResponse::fromJson(replyJson(reply)).data;
}

// The reply's content is not used: completing without an exception is the only sign of success.
Future<void> NetworkHelper::updateUserAppCategory(Json body, platform::HttpHeaders extraHeaders) {
  RequestOptions options{.body = models::JsonValue(std::move(body)), .extraHeaders = std::move(extraHeaders)};
  co_await call("updateUserAppCategory", RequestType::POST, "post/update_user_app_category", std::move(options));
}

// The reply comes from getCatalogue with its larger limits, and courseListFromReply turns it into
// records, as for the catalogue's own lists.
Future<std::vector<models::AllCourseData>> NetworkHelper::getRecentCourses() {
  auto reply = co_await getCatalogue(*this, "getRecentCourses", "get/featuredcourselistnewv2");
  co_return co_await courseListFromReply(std::move(reply));
}

Future<std::vector<models::FeaturedClassData>> NetworkHelper::getFeaturedClasses(Json queries) {
  RequestOptions options{.queries = models::JsonValue(std::move(queries))};
  auto reply = co_await call("getFeaturedClasses", RequestType::GET, "get/live_classv2", std::move(options));
  co_return models::FeaturedClassResponse::fromJson(replyJson(reply)).data;
}

Future<std::vector<models::AllCourseData>> NetworkHelper::getCourseVideosForDashboard() {
  auto reply = co_await getCatalogue(*this, "getCourseVideosForDashboard", "get/getCourseVideosForDashboard");
  co_return co_await courseListFromReply(std::move(reply));
}

// Sent as POST_RAW with a body, although the path begins with "get/".
Future<models::SearchResponseModel> NetworkHelper::getSearch(Json body) {
  RequestOptions options{.body = models::JsonValue(std::move(body))};
  auto reply = co_await call("getSearch", RequestType::POST_RAW, "get/search", std::move(options));
  co_return models::SearchResponseModel::fromJson(replyJson(reply));
}

Future<std::vector<models::MyCourseData>> NetworkHelper::getMyCourse(Json queries) {
  RequestOptions options{.queries = models::JsonValue(std::move(queries))};
  // The path is asked for on each call rather than fixed here, so it follows whatever myCourseApi
  // returns at that moment.
  auto reply = co_await call("getMyCourse", RequestType::GET, ApiEndPoints::myCourseApi(), std::move(options));
  co_return home::requireRecords<models::MyCourseData>(replyMap(reply, "my courses reply"), "data");
}

}  // namespace app
