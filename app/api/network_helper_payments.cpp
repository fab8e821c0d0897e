/*
 * Handles buying, from creating an order or QR payment through its status and cancellation to
 * purchases, invoices and the store. Requests take one of three routes: the helper's call and
 * callAnyStatus, the local withResponse for order and subscription actions, or the client directly
 * where a method treats errors in its own way. Except for the free purchase, which goes by status
 * alone, replies pass through bodyOf, which insists on a JSON object before a model reads them. No
 * state is shared between the methods.
 */
#include "app/api/network_exceptions.h"
#include "app/api/network_helper.h"
#include "app/api/reply_json.h"
#include "app/config/flavor_config.h"
#include "app/helpers/logging.h"
#include "app/models/json.h"
#include "app/models/buying/my_purchase_data.h"
#include "app/models/buying/store_data.h"
#include "app/models/buying/verify_pin_code_response.h"
#include "app/models/payments/create_order_response.h"
#include "app/models/payments/discount_data_model.h"
#include "app/models/payments/payment_answers.h"
#include "app/models/payments/payment_status_response.h"
#include "app/storage/local_repo.h"
#include "platform/text/uri_text.h"

// Buying: orders and their status, QR payments, delivery addresses, coupons, free purchases,
// the purchase history, the store and the postal-code check.
namespace app {

using engine::Future;
using models::Json;
using models::JsonValue;
using platform::HttpResponse;

namespace {

// The result refers to JSON held by the reply, so the reply must outlive its use. Callers
// therefore keep the reply in a local until the model is built.
const Json& bodyOf(const HttpResponse& reply) {
  // Checked before the dereference below. A list or plain text fails here too, even when it
  // arrived with status 200.
  if (!reply.isJsonObject()) throw models::JsonReadError("the reply is not a JSON object");
  return *reply.json;
}

// The calls that go through the client's request-with-response: their transport failures as
// every endpoint's.
Future<HttpResponse> withResponse(std::string label, RequestType type, std::string path, ResponseRequestOptions options) {
  std::optional<HttpResponse> reply;
  try {
    reply = co_await NetworkHelper::client().requestWithResponse(type, std::move(path), std::move(options));
  } catch (const platform::HttpError& e) {
    dLog(label + " - " + e.what());
    // The error is logged under the caller's label first, since the exception thrown here carries
    // only the response.
    throw FetchDataException(e.response());
  }
  // This check comes after the try because it concerns a reply that did arrive. Any status but 200
  // throws, with the status text as the message.
  if (reply->status != 200) throw BadRequestException(reply->statusText);
  co_return std::move(*reply);
}

std::string orderPath(const std::string& orderId, const char* action) {
  // The id is encoded so that special characters stay within one path segment: id "a/b" with
  // action "status" gives payments/orders/a%2Fb/status.
  return "payments/orders/" + platform::encodeUriComponent(orderId) + "/" + action;
}

}  // namespace

Future<models::CreateOrderResponseModel> NetworkHelper::createOrder(Json body, bool isSubscription) {
  // This is the only request here that replaces the base URL, taking the flavor's alias address
  // for ordinary and subscription orders alike.
  RequestOptions options{.body = JsonValue(std::move(body)), .newBaseUrl = FlavorConfig::instance().baseUrlAlias};
  // The flag picks only the path. The body is sent as given and both replies go through the same
  // model, so the caller must build a body that fits the chosen kind.
  const char* path = isSubscription ? "post/createSubscriptionForPayment" : "post/createorderv2";
  auto reply = co_await call("createOrder", RequestType::POST, path, std::move(options));
  co_return models::CreateOrderResponseModel::fromJson(bodyOf(reply));
}

Future<models::PurchaseResponseModel> NetworkHelper::postPurchase(Json body) {
  RequestOptions options{.body = JsonValue(std::move(body))};
  auto reply = co_await call("postPurchase", RequestType::POST, "post/purchaseapiv5", std::move(options));
  co_return models::PurchaseResponseModel::fromJson(bodyOf(reply));
}

Future<models::PaymentStatusResponseModel> NetworkHelper::getPaymentStatus(std::string orderId) {
  // The options stay empty because the order id travels in the path.
  ResponseRequestOptions options;
  auto reply = co_await withResponse("getPaymentStatus", RequestType::GET, orderPath(orderId, "status"), std::move(options));
  co_return models::PaymentStatusResponseModel::fromJson(bodyOf(reply));
}

Future<CustomResponseModel> NetworkHelper::cancelOrder(std::string orderId) {
  // The id is in the path here as well, and the body is an empty object rather than left unset.
  ResponseRequestOptions options{.body = JsonValue(Json::object())};
  auto reply = co_await withResponse("cancelOrder", RequestType::PUT, orderPath(orderId, "cancel"), std::move(options));
  co_return CustomResponseModel::fromJson(bodyOf(reply));
}

Future<models::QRCodePaymentModel> NetworkHelper::createQRPayment(Json body) {
  RequestOptions options{.body = JsonValue(std::move(body))};
  auto reply = co_await call("createQRPayment", RequestType::POST_RAW, "post/createQRCodeForPayment", std::move(options));
  // The model is built from the inner data object, not from the whole envelope as for createOrder.
  co_return models::QRCodePaymentModel::fromJson(models::requireObject(bodyOf(reply), "data"));
}

Future<bool> NetworkHelper::checkQRCodePaymentStatus(Json queries) {
  RequestOptions options{.queries = JsonValue(std::move(queries))};
  auto reply = co_await call("checkQRCodePaymentStatus", RequestType::GET, "get/checkPaymentStatusForQRCode", std::move(options));
  // False is an answer read from the reply, while failures arrive as exceptions, so a caller
  // polling for payment can tell "not yet" from "could not ask".
  co_return models::requireBool(bodyOf(reply), "data");
}

Future<bool> NetworkHelper::buyCourseForFree(std::string itemId, std::string itemType, FreePurchaseOptions free) {
  // All five keys are present in every request. With neither a plan nor an address,
  // pricing_plan_id is "-1" and address_id is null.
  Json body{{"coupon_code", free.couponCode},
            {"pricing_plan_id", free.pricingPlanId.value_or("-1")},
            {"item_type", itemType},
            {"item_id", itemId},
            {"address_id", free.addressId ? Json(*free.addressId) : Json()}};
  RequestOptions options{.body = JsonValue(std::move(body))};
  // No debug line of its own: the caller reports every failure the same way.
  std::optional<HttpResponse> reply;
  try {
    reply = co_await client().request(RequestType::POST, "post/add_free_purchase", std::move(options));
  } catch (const platform::HttpError& e) {
    throw FetchDataException(e.response());
  }
  // The status alone decides: the body is not read, and the method either returns true or throws.
  if (reply->status != 200) throw BadRequestException(reply->statusText);
  co_return true;
}

Future<models::SavePaymentAddressResponse> NetworkHelper::savePaymentAddress(Json address) {
  // The recipient the student typed for the delivery goes with it; the account's name only
  // stands in for a form that asks none.
  const bool named = address.is_object() && address.contains("name") && address["name"].is_string() && !address["name"].get<std::string>().empty();
  // An empty address is sent as it is, without a user lookup. Otherwise a name that is missing,
  // empty or not text is filled in, so {"city": "X"} gains one while {"name": "A"} is left alone.
  // The address must be an object or empty, because setting a key on a list or plain value throws.
  if (!address.empty() && !named) {
    auto user = co_await storage::LocalRepo().getUserData();
    // Without a stored user the name is sent as empty text instead of failing the save.
    address["name"] = user ? user->name : std::string();
  }
  // The address is moved only now, after the name has been settled.
  RequestOptions options{.body = JsonValue(std::move(address))};
  auto reply = co_await call("savePaymentAddress", RequestType::POST_RAW, "post/savepaymentaddressdetails", std::move(options));
  co_return models::SavePaymentAddressResponse::fromJson(bodyOf(reply));
}

Future<std::vector<models::DiscountDataModel>> NetworkHelper::getDiscountCoupon(Json queries) {
  RequestOptions options{.queries = JsonValue(std::move(queries))};
  std::optional<HttpResponse> reply;
  try {
    reply = co_await client().request(RequestType::GET, "get/featured_discounts_by_courseid", std::move(options));
  } catch (const platform::HttpError& e) {
    dLog(std::string("getDiscountCoupon - ") + e.what());
    throw FetchDataException(e.response());
  }
  // The message is the reply's body here, where applyDiscount uses the status text.
  if (reply->status != 200) throw BadRequestException(reply->body);
  std::vector<models::DiscountDataModel> coupons;
  // The loop works on pointers into the reply's JSON, so the reply must stay in scope until the
  // coupons are built. If readMaps yields nothing, the result is an empty vector, and callers
  // cannot tell a missing list from an empty one.
  if (auto maps = models::readMaps(bodyOf(*reply), "data"))
    for (const Json* map : *maps) coupons.push_back(models::DiscountDataModel::fromJson(*map));
  co_return coupons;
}

Future<models::DiscountDataModel> NetworkHelper::applyDiscount(Json queries) {
  RequestOptions options{.queries = JsonValue(std::move(queries))};
  std::optional<HttpResponse> reply;
  try {
    reply = co_await client().request(RequestType::GET, "get/discount_coupon", std::move(options));
  } catch (const platform::HttpError& e) {
    dLog(std::string("applyDiscount - ") + e.what());
    // This must come before the general throw, which would otherwise hide the case of an unknown
    // coupon. The response is tested first because a failure such as a lost connection may carry
    // none.
    if (e.response() && e.response()->status == 404) throw CustomException("Invalid Coupon");
    throw FetchDataException(e.response());
  }
  if (reply->status != 200) throw BadRequestException(reply->statusText);
  // Only the discount is returned; the rest of the response model is dropped.
  co_return models::DiscountResponseModel::fromJson(bodyOf(*reply)).discount;
}

Future<std::optional<std::vector<models::MyPurchaseDataModel>>> NetworkHelper::getPurchases(Json queries) {
  RequestOptions options{.queries = JsonValue(std::move(queries))};
  auto reply = co_await call("getPurchases", RequestType::GET, "get/get_all_purchases", std::move(options));
  // The list is optional, so callers must handle nullopt as well as an empty list.
  co_return models::MyPurchaseResponseModel::fromJson(bodyOf(reply)).data;
}

Future<std::string> NetworkHelper::generateInvoiceUrl(Json queries) {
  RequestOptions options{.queries = JsonValue(std::move(queries))};
  auto reply = co_await call("generateInvoiceUrl", RequestType::GET, "purchases/generate-invoice-url", std::move(options));
  // The link sits one level down: {"data": {"url": "u"}} gives u.
  co_return models::requireText(models::requireObject(bodyOf(reply), "data"), "url");
}

Future<CustomResponseModel> NetworkHelper::cancelSubscription(Json body) {
  ResponseRequestOptions options{.body = JsonValue(std::move(body))};
  // Takes the same route as cancelOrder, so a transport failure is logged and any status but 200
  // throws.
  auto reply = co_await withResponse("cancelSubscription", RequestType::POST_RAW, "ytsubscription/cancel-subscription",
                                     std::move(options));
  co_return CustomResponseModel::fromJson(bodyOf(reply));
}

Future<models::StoreResponse> NetworkHelper::getStore(Json queries) {
  RequestOptions options{.queries = JsonValue(std::move(queries))};
  auto reply = co_await call("getStore", RequestType::GET, "get/productlist", std::move(options));
  // The whole envelope goes to the model, so callers get a StoreResponse and not a bare product
  // list.
  co_return models::StoreResponse::fromJson(bodyOf(reply));
}

Future<models::StoreData> NetworkHelper::getProductById(Json queries) {
  RequestOptions options{.queries = JsonValue(std::move(queries))};
  auto reply = co_await call("getProductById", RequestType::GET, "get/product_by_id", std::move(options));
  // A single product arrives as an object under data, so StoreData is built from that object and
  // not from the envelope.
  co_return models::StoreData::fromJson(models::requireObject(bodyOf(reply), "data"));
}

Future<models::VerifyPinCodeResponse> NetworkHelper::verifyPinCode(Json queries) {
  RequestOptions options{.queries = JsonValue(std::move(queries))};
  // callAnyStatus is used so that a reply other than 200 can be turned into an exception carrying
  // its body, which may say more than the status text.
  auto reply = co_await callAnyStatus("verifyPinCode", RequestType::GET, "get/verify_pincode", std::move(options));
  if (reply.status != 200) throw BadRequestException(reply.body);
  co_return models::VerifyPinCodeResponse::fromJson(bodyOf(reply));
}

}  // namespace app
