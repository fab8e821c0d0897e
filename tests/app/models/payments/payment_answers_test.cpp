/*
 * Checks the answers received during a payment: order creation, order status and some short
 * confirmations. The first two replace many absent or odd values with defaults, though an order
 * without a status still fails. The confirmations throw JsonReadError when a key is missing or
 * mistyped. Gateway and status names are matched without regard to letter case.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/models/payments/create_order_response.h"
#include "app/models/payments/payment_answers.h"
#include "app/models/payments/payment_status_response.h"

namespace app::models {
namespace {

TEST(OrderAnswer, AmountsTakeNumbersAndNumericTextAndTheGatewayIsReadByName) {
  const auto order = CreateOrderResponseModel::fromJson(
      Json::parse(R"({"status": 200, "order_id": "order_9", "amount": "499.5", "transferAmount": 10,
                      "creatorEconomyAmt": "x", "gateway": "CashFree", "tranfers": [{"account": "a", "amount": 5, "currency": "INR"}]})"));
  EXPECT_EQ(order.amount, 499.5);
  EXPECT_EQ(order.transferAmount, 10.0);
  // Two kinds of unusable amount end differently: the absent one here is 0, while "x" leaves
  // creatorEconomyAmt without a value.
  EXPECT_EQ(order.withoutpricekickeramount, 0.0) << "absent";
  EXPECT_FALSE(order.creatorEconomyAmt) << "a text that is no number";
  EXPECT_EQ(order.gateway, PaymentGateway::cashfree);
  ASSERT_TRUE(order.tranfers);
  EXPECT_EQ(order.tranfers->at(0).amount, 5);
  EXPECT_EQ(CreateOrderResponseModel::fromJson(order.toJson()), order);
  // The name is written in lower case, however it arrived.
  EXPECT_EQ(order.toJson()["gateway"], "cashfree");

  EXPECT_EQ(CreateOrderResponseModel::fromJson(Json{{"status", 200}}).gateway, PaymentGateway::razorpay);
  // An unknown name is treated like an absent one, so a new gateway has to be added to the enum to
  // be told apart from razorpay.
  EXPECT_EQ(CreateOrderResponseModel::fromJson(Json{{"status", 200}, {"gateway", "paypal"}}).gateway, PaymentGateway::razorpay);
  EXPECT_THROW(CreateOrderResponseModel::fromJson(Json{{"order_id", "o"}}), JsonReadError) << "no status";
  // A transfer with only its account fails the whole order.
  EXPECT_THROW(CreateOrderResponseModel::fromJson(Json{{"status", 200}, {"tranfers", Json::array({Json{{"account", "a"}}})}}),
               JsonReadError);
}

TEST(OrderStatus, MissingValuesTakeTheirDefaultsAndStatusesAreReadInAnyCase) {
  struct Case {
    const char* answer;
    std::int64_t status;
    std::string message;
    std::optional<PaymentStatus> orderStatus;
  };
  // When both texts are given, message wins over msg. An unknown or absent order status becomes
  // pending, but data that is no map gives no order at all.
  const Case cases[] = {
      {R"({"msg": "ok", "data": {"status": "processed"}})", 200, "ok", PaymentStatus::processed},
      {R"({"status": 201, "message": "m", "msg": "n", "data": {"status": "Processing"}})", 201, "m", PaymentStatus::processing},
      {R"({"data": {"status": "REFUNDED"}})", 200, "", PaymentStatus::pending},
      {R"({"data": {}})", 200, "", PaymentStatus::pending},
      {R"({"data": "none"})", 200, "", std::nullopt},
  };
  for (const auto& c : cases) {
    const auto answer = PaymentStatusResponseModel::fromJson(Json::parse(c.answer));
    EXPECT_EQ(answer.status, c.status) << c.answer;
    EXPECT_EQ(answer.message, c.message) << c.answer;
    // Turns missing order data into an empty optional, which keeps it distinct from an order that
    // is pending.
    EXPECT_EQ(answer.data ? std::optional(answer.data->status) : std::nullopt, c.orderStatus) << c.answer;
  }
  const auto order = PaymentStatusResponseModel::fromJson(Json::parse(R"({"data": {"orderId": "o1", "itemId": 12, "status": "cancelled"}})"));
  EXPECT_EQ(order.data->itemId, "12");
  // Statuses are read in any case but written in upper case; toString gives a third form, with the
  // enum's name in front.
  EXPECT_EQ(order.toJson()["data"]["status"], "CANCELLED");
  EXPECT_EQ(toString(PaymentStatus::failed), "PaymentStatus.failed");
}

TEST(PaymentAnswers, TheStrictAnswersRefuseMissingOrMistypedKeys) {
  EXPECT_EQ(SavePaymentAddressResponse::fromJson(Json{{"status", 200}, {"message", "ok"}, {"data", 41}}).data, 41);
  EXPECT_THROW(SavePaymentAddressResponse::fromJson(Json{{"status", 200}, {"message", "ok"}, {"data", "41"}}), JsonReadError);
  EXPECT_THROW(PurchaseResponseModel::fromJson(Json{{"status", 200}, {"data", 1}}), JsonReadError);
  // An empty text counts as present; only a missing key is refused.
  EXPECT_EQ(QRCodePaymentModel::fromJson(Json{{"qr_code", ""}, {"id", "qr_1"}}).qrCode, "");
  EXPECT_THROW(QRCodePaymentModel::fromJson(Json{{"qr_code", "x"}}), JsonReadError);
}

}  // namespace
}  // namespace app::models
