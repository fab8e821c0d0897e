/*
 * Checks the form validators and the readers of the sign-in replies as plain functions, without a
 * loop or a server. The validator tests go through tables of inputs and run on a fresh edition
 * configuration, because the phone rule depends on a setting in it. The reply tests build JSON in
 * place and separate the fields a reader insists on from those that may be missing.
 */
#include <gtest/gtest.h>

#include "app/helpers/form_validator.h"
#include "app/models/auth/otp_sign_in_response_model.h"
#include "app/models/auth/sign_in_response.h"
#include "app/models/auth/update_response.h"
#include "app/models/json.h"
#include "tests/app/config/test_edition.h"

namespace app {
namespace {

using models::Json;

struct Check {
  const char* text;  // nullptr: absent
  bool valid;
};

std::optional<std::string_view> input(const Check& c) {
  // Turns nullptr into an absent value, since building a string_view from a null pointer is
  // undefined.
  return c.text ? std::optional<std::string_view>(c.text) : std::nullopt;
}

class FormValidatorTest : public ::testing::Test {
 protected:
  // PhoneNumbers changes a setting on the shared configuration instance, so each test starts from
  // a new one and TearDown drops it.
  void SetUp() override { testing::freshBrightfenConfig(); }
  void TearDown() override { FlavorConfig::resetForTesting(); }
};

TEST_F(FormValidatorTest, PhoneNumbers) {
  FlavorConfig::instance().allowInternationalPhoneNumberForLogin = true;
  // Plain numbers have ten digits: 6000000000 passes and 5876543210 fails on its first digit. With
  // the setting on, a plus sign and country code are accepted too, but not a zero right after the
  // plus or a number as short as +91123.
  for (const auto& c : std::vector<Check>{{"9876543210", true}, {"6000000000", true}, {"5876543210", false},
                                          {"98765 43210", false}, {"987654321", false}, {"+19876543210", true},
                                          {"+0987654321", false}, {"+91123", false}, {"", false}, {nullptr, false}})
    EXPECT_EQ(FormValidator::isPhoneValid(input(c)), c.valid) << (c.text ? c.text : "null");
  // The same +1 number that passed above fails once the setting is off.
  FlavorConfig::instance().allowInternationalPhoneNumberForLogin = false;
  EXPECT_FALSE(FormValidator::isPhoneValid("+19876543210"));
}

TEST_F(FormValidatorTest, EmailsNamesAndPinCodes) {
  for (const auto& c : std::vector<Check>{{"asha@brightfen.test", true}, {"a.b+c@x.co.in", true}, {"a@b.c1", true},
                                          {"a@b", false}, {"@b.com", false}, {"  ", false}, {nullptr, false}})
    EXPECT_EQ(FormValidator::isEmailValid(input(c)), c.valid) << (c.text ? c.text : "null");
  // A leading space is allowed as long as something other than blanks follows.
  for (const auto& c : std::vector<Check>{{" ", false}, {" Asha", true}, {"", false}, {nullptr, false}})
    EXPECT_EQ(FormValidator::isNameValid(input(c)), c.valid);
  // Six digits, the first of them not zero.
  for (const auto& c : std::vector<Check>{{"560001", true}, {"060001", false}, {"56000", false}, {"  ", false}})
    EXPECT_EQ(FormValidator::isPinCodeValid(input(c)), c.valid) << c.text;
}

// A complete user record that the readers accept, with userid as text. The failing cases below
// build their own incomplete ones.
Json user() {
  return Json{{"userid", "7"}, {"token", "t"}, {"email", "e"}, {"phone", "p"}, {"name", "n"},
              {"username", "u"}, {"app_category", "1"}, {"is_tester", false}};
}

TEST(SignInEnvelopes, ReadStrictlyWhereRequired) {
  auto response = models::SignInResponse::fromJson(Json{{"status", 200}, {"message", "ok"}, {"data", user()}});
  ASSERT_TRUE(response.data);
  EXPECT_EQ(response.data->userid, "7");
  // Missing data is allowed and reads as absent; data that is present has to be a valid user.
  EXPECT_EQ(models::SignInResponse::fromJson(Json{{"status", 200}, {"message", "ok"}}).data, std::nullopt);
  // One fault per case: the status as text, no message, and a user whose userid is a number.
  for (const Json& bad : {Json{{"status", "200"}, {"message", "ok"}}, Json{{"status", 200}},
                          Json{{"status", 200}, {"message", "ok"}, {"data", {{"userid", 7}}}}})
    EXPECT_THROW(models::SignInResponse::fromJson(bad), models::JsonReadError) << bad.dump();

  EXPECT_TRUE(models::OtpSignInResponseModel::fromJson(Json{{"status", 200}}).succeeded());
  // This reader is more lenient: a status given as text does not throw but does not count as
  // success either.
  EXPECT_FALSE(models::OtpSignInResponseModel::fromJson(Json{{"status", "200"}}).succeeded());
  auto otp = models::OtpSignInResponseModel::fromJson(Json{{"status", 200}, {"message", "ok"}, {"user", user()}});
  ASSERT_TRUE(otp.user);
  // The keys keep their written order. Sorted alphabetically, "message" would come before
  // "status".
  EXPECT_EQ(otp.toJson().begin().key(), "status");
  EXPECT_THROW(models::OtpSignInResponseModel::fromJson(Json{{"app", {{"name", "x"}}}}), models::JsonReadError)
      << "an institute without firebase_details";

  // The data key must be present, but an empty text satisfies it; without the key the reader
  // throws.
  EXPECT_EQ(models::UpdateResponse::fromJson(Json{{"status", 200}, {"message", "m"}, {"data", ""}}).status, 200);
  EXPECT_THROW(models::UpdateResponse::fromJson(Json{{"status", 200}, {"message", "m"}}), models::JsonReadError);
}

}  // namespace
}  // namespace app
