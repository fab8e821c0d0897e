/*
 * Checks the helpers that turn optional configuration texts into switches, positions and a payment
 * gateway. None of them reports bad input: each falls back to a default, and the cases pin down
 * which one.
 */
#include "app/models/config/remote_value.h"

#include <gtest/gtest.h>

#include "app/models/payments/payment_gateway.h"

namespace app {
namespace {

TEST(RemoteValueTest, SwitchesAndPositions) {
  EXPECT_TRUE(isOn("1"));
  for (const ConfigValue& off : {ConfigValue{}, ConfigValue{"0"}, ConfigValue{"true"}, ConfigValue{""}})
    EXPECT_FALSE(isOn(off));

  // The default is reversed compared with isOn: anything but "0" is on here, so the empty text is
  // off for isOn and on for isOnUnlessOff.
  EXPECT_TRUE(isOnUnlessOff(std::nullopt));
  EXPECT_TRUE(isOnUnlessOff("1"));
  EXPECT_TRUE(isOnUnlessOff(""));
  EXPECT_FALSE(isOnUnlessOff("0"));

  EXPECT_EQ(positionOr("2", 0), 2);
  EXPECT_EQ(positionOr("x", 1), 1);
  EXPECT_EQ(positionOr("", 3), 3);
  EXPECT_EQ(positionOr(std::nullopt, 3), 3);
  // Eleven digits do not fit a 32-bit int, so the fallback is returned and not a wrapped number.
  EXPECT_EQ(positionOr("99999999999", 3), 3);
}

TEST(PaymentGatewayTest, FromStringIgnoresCaseAndFallsBackToRazorpay) {
  struct Case {
    std::optional<std::string> text;
    PaymentGateway gateway;
  };
  // Only letter case is ignored; the inner space in "cash free" makes it an unknown name, which
  // ends as razorpay.
  for (const auto& c : {Case{"cashfree", PaymentGateway::cashfree}, Case{"CASHFREE", PaymentGateway::cashfree},
                        Case{"cashFree", PaymentGateway::cashfree}, Case{"Razorpay", PaymentGateway::razorpay},
                        Case{"cash free", PaymentGateway::razorpay}, Case{"", PaymentGateway::razorpay},
                        Case{std::nullopt, PaymentGateway::razorpay}})
    EXPECT_EQ(paymentGatewayFromString(c.text), c.gateway) << c.text.value_or("<none>");
  EXPECT_EQ(paymentGatewayName(PaymentGateway::cashfree), "cashfree");
  EXPECT_EQ(toString(PaymentGateway::razorpay), "PaymentGateway.razorpay");
}

}  // namespace
}  // namespace app
