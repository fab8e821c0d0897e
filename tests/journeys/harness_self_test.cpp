// The harness's own checks fail where they should: a text that is not on screen, a picture that
// does not change. Each failure leaves its screenshot.
#include <QImage>

#include "tests/journeys/journey_fixture.h"

namespace journeys {
namespace {

class HarnessSelfTest : public JourneyFixture {
 protected:
  // The failure `check` ends with, and its screenshot.
  std::string failureOf(const std::function<void()>& check) {
    try {
      check();
    } catch (const std::runtime_error& e) {
      return e.what();
    }
    return {};
  }

  void expectScreenshotIn(const std::string& failure) {
    const auto at = failure.find("Screenshot: ");
    ASSERT_NE(at, std::string::npos) << failure;
    const std::string file = failure.substr(at + 12, failure.find('\n', at) - at - 12);
    const QImage picture(QString::fromStdString(file));
    EXPECT_EQ(picture.size(), QSize(XDisplay::kWidth, XDisplay::kHeight)) << file;
  }
};

TEST_F(HarnessSelfTest, AMissingTextAndAStillPictureFailWithAScreenshot) {
  startJourney();
  const Shown signUp = waitFor(text("Sign Up"));
  settle();

  const std::string missing = failureOf([&] { waitFor(text("A text no screen shows"), 2'000); });
  EXPECT_NE(missing.find("A text no screen shows"), std::string::npos) << missing;
  EXPECT_NE(missing.find("\"Sign Up\""), std::string::npos) << "the failure lists what is on screen:\n" << missing;
  expectScreenshotIn(missing);

  const std::string still = failureOf([&] { waitForPictureChange(signUp.screen, "the opening's button", 2'000); });
  EXPECT_NE(still.find("did not change"), std::string::npos) << still;
  expectScreenshotIn(still);
}

}  // namespace
}  // namespace journeys
