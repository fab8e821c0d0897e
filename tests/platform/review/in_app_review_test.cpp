/*
 * Runs the installed review object against a fake launcher that records the addresses it is given.
 * The prompt is reported as unavailable, and opening a listing either reaches the launcher or
 * fails with the address in the message.
 */
#include "platform/review/in_app_review.h"

#include <gtest/gtest.h>

#include "engine/core/fake_event_loop.h"
#include "platform/launcher/fake_launcher.h"

namespace platform {
namespace {

TEST(InAppReviewTest, TheDesktopHasNoPromptAndOpensTheListingOrSaysItCannot) {
  engine::FakeEventLoop loop;
  auto desktop = std::make_shared<FakeLauncher>();
  installLauncher(desktop);
  auto review = installedInAppReview();
  auto available = review->isAvailable();
  loop.runUntilIdle();
  EXPECT_FALSE(available.get());

  auto opened = review->openStoreListing("1234567890");
  loop.runUntilIdle();
  opened.get();
  EXPECT_EQ(desktop->opened, std::vector<std::string>{"https://apps.apple.com/app/id1234567890"});

  desktop->schemesWithoutApplication = {"https"};
  auto refused = review->openStoreListing("1234567890");
  loop.runUntilIdle();
  try {
    refused.get();
    // Unlike FAIL, this does not return from the test, so the launcher is still uninstalled below.
    ADD_FAILURE() << "no failure";
  } catch (const StoreListingUnavailable& e) {
    EXPECT_STREQ(e.what(), "Could not open https://apps.apple.com/app/id1234567890");
  }
  installLauncher(nullptr);
}

}  // namespace
}  // namespace platform
