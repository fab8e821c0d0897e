#pragma once

#include <cstdint>
#include <string>

#include "app/models/json_read.h"

namespace app::models {

// The answer of the purchase record; all three keys required.
struct PurchaseResponseModel {
  std::int64_t status = 0;
  std::string message;
  std::int64_t data = 0;

  static PurchaseResponseModel fromJson(const Json& map);
  Json toJson() const;
  bool operator==(const PurchaseResponseModel&) const = default;
};

// The answer of the delivery-address save: `data` is the saved address's id. All required.
struct SavePaymentAddressResponse {
  std::int64_t status = 0;
  std::string message;
  std::int64_t data = 0;

  static SavePaymentAddressResponse fromJson(const Json& map);
  Json toJson() const;
  std::string toRawJson() const;
  bool operator==(const SavePaymentAddressResponse&) const = default;
};

// A created payment QR code: the picture's address and the id to poll; both required text.
struct QRCodePaymentModel {
  std::string qrCode;
  std::string id;

  static QRCodePaymentModel fromJson(const Json& map);
  Json toJson() const;
  bool operator==(const QRCodePaymentModel&) const = default;
};

}  // namespace app::models
