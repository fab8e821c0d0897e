#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/config/flavor_config.h"
#include "app/helpers/payment_helper.h"
#include "app/models/config/configuration_model.h"
#include "app/storage/local_repo.h"
#include "tests/app/blocs/dashboard/dashboard_fixture.h"

namespace app {
namespace {

class CardGatewayKeyTest : public testing::DashboardFixture {};

// The card gateway gets the key the stored configuration names, and the edition's own where it
// names none (absent, empty or blank), or where nothing is stored yet.
TEST_F(CardGatewayKeyTest, TheConfiguredKeyWinsUnlessItIsBlank) {
  config().razorPayApi = "rzp_edition_key";
  EXPECT_EQ(wait(PaymentHelper().getRazorpayKey()), "rzp_edition_key") << "no stored configuration";

  struct Case {
    std::optional<std::string> configured;
    std::string sent;
  };
  const std::vector<Case> cases{
      {std::nullopt, "rzp_edition_key"},
      {"", "rzp_edition_key"},
      {"   ", "rzp_edition_key"},
      {"rzp_remote_key", "rzp_remote_key"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.configured.value_or("(none)"));
    storeConfiguration([&c](ConfigurationModel& configuration) {
      configuration.basicRemoteConfig.RAZORPAY_KEY = c.configured;
    });
    config().remoteAppConfig = nullptr;  // the configuration read once is held for the run
    EXPECT_EQ(wait(PaymentHelper().getRazorpayKey()), c.sent);
  }
}

}  // namespace
}  // namespace app
