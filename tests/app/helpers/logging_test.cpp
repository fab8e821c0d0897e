/*
 * Checks that secrets are masked before a log line is kept or passed on. maskSecrets does the work
 * on plain text; the other tests show that both dLog and ClientSideLogger apply it to what they
 * receive. The sink and the logger are shared by the process, so the tests put back what they
 * change.
 */
#include "app/helpers/logging.h"

#include <gtest/gtest.h>

#include "app/config/flavor_config.h"
#include "app/helpers/client_side_logger.h"
#include "tests/app/config/test_edition.h"

namespace app {
namespace {

TEST(LoggingTest, SecretValuesAreMaskedInEveryShapeTheAppLogs) {
  struct Case {
    std::string in;
    std::string out;
  };
  // The name decides, in any letter case, and the value is replaced whole: the quoted password
  // holds a comma and an escaped quote, and neither ends it early. An empty value stays empty. A
  // word such as "otp" in running text is left alone, as no value follows it.
  for (const Case& c : {
           Case{"headers: {Auth-Key: abc, Authorization: Bearer xyz, User-ID: 17, ios_token: c1ph3r==, "
                "X-Recaptcha-Token: r3c}",
                "headers: {Auth-Key: ***, Authorization: ***, User-ID: 17, ios_token: ***, X-Recaptcha-Token: ***}"},
           Case{R"(body: {"email":"a@b.c","password":"p,w\"d","otp":"1234"})",
                R"(body: {"email":"a@b.c","password":***,"otp":***})"},
           Case{"query: mobile=999&otp=4321&start=-1", "query: mobile=999&otp=***&start=-1"},
           Case{"{AUTHORIZATION: tok}", "{AUTHORIZATION: ***}"},
           Case{"{fcm_token: , name: Asha}", "{fcm_token: , name: Asha}"},
           Case{"loginWithOtp - timeout while sending otp", "loginWithOtp - timeout while sending otp"},
           Case{"photo: x.png, total: 3", "photo: x.png, total: 3"},
       }) {
    EXPECT_EQ(maskSecrets(c.in), c.out) << c.in;
  }
}

#ifndef NDEBUG
TEST(LoggingTest, DebugLinesGoToTheSinkMasked) {
  std::vector<std::string> lines;
  setLogSink([&](const std::string& line) { lines.push_back(line); });
  dLog("API Called => http://x/auth/login body: {password: hunter2}");
  // The sink refers to the local list, so it must be removed before the test ends.
  setLogSink({});
  EXPECT_EQ(lines, std::vector<std::string>{"API Called => http://x/auth/login body: {password: ***}"});
}
#endif

TEST(ClientSideLoggerTest, KeepsNothingWhileTheEditionHasClientLoggingOff) {
  auto& config = testing::freshBrightfenConfig();
  ClientSideLogger::instance().log("console: player ready");
  EXPECT_EQ(ClientSideLogger::instance().buffer(), "");
  // The reference is to the configuration in use, so the switch takes effect from the next line
  // logged. The earlier line was dropped, not held back, and does not appear in the buffer below.
  config.isClientSideLoggingEnabled = true;
  ClientSideLogger::instance().log("console: token=abc");
  EXPECT_EQ(ClientSideLogger::instance().buffer(), "console: token=***\n");
  FlavorConfig::resetForTesting();
}

}  // namespace
}  // namespace app
