#pragma once

#include <optional>
#include <string>
#include <variant>

#include "app/models/payments/payment_answers.h"

namespace app {

// Every state equals any other of its class: two of a kind in a row are emitted once.
struct QRCodePaymentInitialState {
  bool operator==(const QRCodePaymentInitialState&) const { return true; }
};
struct QRCodePaymentLoadingState {
  bool operator==(const QRCodePaymentLoadingState&) const { return true; }
};
struct QRCodePaymentCreatedState {
  models::QRCodePaymentModel qr;
  bool operator==(const QRCodePaymentCreatedState&) const { return true; }
};
struct QRCodePaymentErrorState {
  std::string message;
  bool operator==(const QRCodePaymentErrorState&) const { return true; }
};
// The answers to a poll name the code asked about: the bloc is app-wide, and a late answer for
// an earlier screen's code must not settle a new one.
struct QRCodePaymentSuccessfullState {
  std::string qrCodeId;
  bool operator==(const QRCodePaymentSuccessfullState&) const = default;
};
// Not paid as far as the last poll knows; `checkFailure` when the poll itself failed, so that
// nobody can say whether the code was paid.
struct QRCodePaymentPendingState {
  std::string qrCodeId;
  std::optional<std::string> checkFailure;
  bool operator==(const QRCodePaymentPendingState&) const = default;
};
struct QRCodePaymentTimeOver {
  bool operator==(const QRCodePaymentTimeOver&) const { return true; }
};

using QRCodePaymentState = std::variant<QRCodePaymentInitialState, QRCodePaymentLoadingState, QRCodePaymentCreatedState,
                                        QRCodePaymentErrorState, QRCodePaymentSuccessfullState, QRCodePaymentPendingState,
                                        QRCodePaymentTimeOver>;

}  // namespace app
