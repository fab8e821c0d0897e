#pragma once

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
struct QRCodePaymentSuccessfullState {
  bool operator==(const QRCodePaymentSuccessfullState&) const { return true; }
};
struct QRCodePaymentTimeOver {
  bool operator==(const QRCodePaymentTimeOver&) const { return true; }
};

using QRCodePaymentState = std::variant<QRCodePaymentInitialState, QRCodePaymentLoadingState, QRCodePaymentCreatedState,
                                        QRCodePaymentErrorState, QRCodePaymentSuccessfullState, QRCodePaymentTimeOver>;

}  // namespace app
