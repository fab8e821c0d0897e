/*
 * Reads and writes three flat payment replies. Each fromJson first checks that it was given a map
 * and then demands every key, so a reply that lacks one yields no object at all. Each toJson
 * writes the same keys back.
 */
#include "app/models/payments/payment_answers.h"

#include "app/models/json.h"

namespace app::models {

PurchaseResponseModel PurchaseResponseModel::fromJson(const Json& map) {
  requireMap(map, "PurchaseResponseModel");
  return {.status = requireInt(map, "status"), .message = requireText(map, "message"), .data = requireInt(map, "data")};
}

Json PurchaseResponseModel::toJson() const { return Json{{"status", status}, {"message", message}, {"data", data}}; }

SavePaymentAddressResponse SavePaymentAddressResponse::fromJson(const Json& map) {
  requireMap(map, "SavePaymentAddressResponse");
  return {.status = requireInt(map, "status"), .message = requireText(map, "message"), .data = requireInt(map, "data")};
}

Json SavePaymentAddressResponse::toJson() const { return Json{{"status", status}, {"message", message}, {"data", data}}; }
// Encodes the map that toJson builds, so the text form and the map form hold the same keys.
std::string SavePaymentAddressResponse::toRawJson() const { return encodeJson(toJson()); }

QRCodePaymentModel QRCodePaymentModel::fromJson(const Json& map) {
  requireMap(map, "QRCodePaymentModel");
  return {.qrCode = requireText(map, "qr_code"), .id = requireText(map, "id")};
}

Json QRCodePaymentModel::toJson() const { return Json{{"qr_code", qrCode}, {"id", id}}; }

}  // namespace app::models
