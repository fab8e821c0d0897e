/*
 * Reads the status answer of a payment order leniently: absent keys fall back to defaults and
 * unknown status text becomes pending. One table of lower-case names serves both directions; it is
 * upper-cased for matching and for the wire, and used as it stands in the log form.
 * PaymentStatusResponseModel reads the outer map and hands the nested one to PaymentOrderData.
 */
#include "app/models/payments/payment_status_response.h"

#include <algorithm>
#include <cctype>

#include "app/models/catalogue/carried_value.h"
#include "app/models/json.h"

namespace app::models {

namespace {

// A new enumerator needs a row here. Without one, lowerName would report it as "pending" and
// paymentStatusFromText could not return it.
constexpr std::pair<PaymentStatus, const char*> kNames[] = {
    {PaymentStatus::pending, "pending"},     {PaymentStatus::processing, "processing"},
    {PaymentStatus::processed, "processed"}, {PaymentStatus::cancelled, "cancelled"},
    {PaymentStatus::error, "error"},         {PaymentStatus::failed, "failed"},
};

std::string upper(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return text;
}

std::string lowerName(PaymentStatus status) {
  for (const auto& [value, name] : kNames)
    if (value == status) return name;
  return "pending";
}

}  // namespace

PaymentStatus paymentStatusFromText(const std::optional<std::string>& text) {
  if (!text) return PaymentStatus::pending;
  // Both sides of the comparison are upper-cased: "Failed" becomes "FAILED" and equals the
  // upper-cased row "failed".
  const std::string wanted = upper(*text);
  for (const auto& [value, name] : kNames)
    if (upper(name) == wanted) return value;
  return PaymentStatus::pending;
}

std::string paymentStatusName(PaymentStatus status) { return upper(lowerName(status)); }
std::string toString(PaymentStatus status) { return "PaymentStatus." + lowerName(status); }

PaymentOrderData PaymentOrderData::fromJson(const Json& map) {
  PaymentOrderData order;
  order.orderId = readText(map, "orderId").value_or("");
  order.userId = readInt(map, "userId").value_or(0);
  const JsonValue itemId = readAny(map, "itemId");
  // Null is tested first, so a missing id becomes empty text and not whatever textForm makes of
  // null.
  order.itemId = itemId.isNull() ? "" : textForm(itemId);
  order.itemType = readInt(map, "itemType").value_or(0);
  order.status = paymentStatusFromText(readText(map, "status"));
  order.createdAt = readText(map, "createdAt");
  return order;
}

Json PaymentOrderData::toJson() const {
  return Json{{"orderId", orderId}, {"userId", userId}, {"itemId", itemId}, {"itemType", itemType},
              {"status", paymentStatusName(status)}, {"createdAt", orNull(createdAt)}};
}

PaymentStatusResponseModel PaymentStatusResponseModel::fromJson(const Json& map) {
  PaymentStatusResponseModel answer;
  answer.status = readInt(map, "status").value_or(200);
  // value_or takes an evaluated argument, so `msg` is read on every call, even when `message` is
  // present.
  answer.message = readText(map, "message").value_or(readText(map, "msg").value_or(""));
  if (const Json* data = readMap(map, "data")) answer.data = PaymentOrderData::fromJson(*data);
  return answer;
}

Json PaymentStatusResponseModel::toJson() const {
  return Json{{"status", status}, {"message", message}, {"data", data ? data->toJson() : Json()}};
}

}  // namespace app::models
