/*
 * Checks which addresses the app hands to the desktop and what the caller learns of the outcome.
 * isAllowedOutside() is tested alone; openOutside() is tested through a fake launcher that records
 * what it was asked about and what it opened, so a test sees how far an address got: filtered
 * first, then asked about, then opened. The installed launcher is shared state, so the fixture
 * puts in a new fake before a test and takes it out afterwards.
 */
#include "platform/launcher/launcher.h"

#include <gtest/gtest.h>

#include "engine/core/fake_event_loop.h"
#include "platform/launcher/fake_launcher.h"

namespace platform {
namespace {

TEST(Launcher, OnlyWebMailAndTelephoneAddressesLeaveTheApp) {
  for (const char* url : {"http://example.com", "HTTPS://Example.com/a?b=c", "https://wa.me/+919876543210",
                          "mailto:someone@example.com?subject=x", "tel:+91%209876543210", "TEL:123"})
    EXPECT_TRUE(isAllowedOutside(url)) << url;
  // A web address needs a host, and a mail address may not name a file to attach, whatever the
  // case or coding: %61 is the letter a, so %61ttach reads as attach.
  for (const char* url : {"file:///etc/passwd", "javascript:alert(1)", "smb://host/share", "ftp://example.com",
                          "intent://scan", "www.example.com", "https:no-host", "https://:80/", "ht tp://x.com", "",
                          "data:text/html,hi", "mailto:a@example.com?attach=/home/student/.ssh/id_rsa",
                          "mailto:?subject=x&Attachment=file:///etc/passwd", "mailto:a@example.com?%61ttach=x"})
    EXPECT_FALSE(isAllowedOutside(url)) << url;
}

class LauncherTest : public ::testing::Test {
 protected:
  LaunchOutcome open(const std::string& url) {
    auto outcome = openOutside(url);
    loop.runUntilIdle();
    return outcome.get();
  }

  engine::FakeEventLoop loop;
  std::shared_ptr<FakeLauncher> fake = std::make_shared<FakeLauncher>();
  void SetUp() override { installLauncher(fake); }
  void TearDown() override { installLauncher(nullptr); }
};

TEST_F(LauncherTest, OpensWhatTheDesktopCanOpen) {
  EXPECT_EQ(open("https://example.com"), LaunchOutcome::opened);
  EXPECT_EQ(fake->asked, std::vector<std::string>{"https://example.com"});
  EXPECT_EQ(fake->opened, std::vector<std::string>{"https://example.com"});
}

TEST_F(LauncherTest, HandsOnTheAddressInNormalFormNotAsWritten) {
  // Scheme and host go to lower case, the default port 443 is dropped, /a/../ folds away and the
  // space becomes %20.
  EXPECT_EQ(open("HTTPS://Example.COM:443/a/../b c?q=1"), LaunchOutcome::opened);
  EXPECT_EQ(fake->opened, std::vector<std::string>{"https://example.com/b%20c?q=1"});
  EXPECT_EQ(fake->asked, fake->opened);
}

TEST_F(LauncherTest, ReportsAnAddressWithoutApplication) {
  fake->schemesWithoutApplication = {"tel"};
  EXPECT_EQ(open("tel:123"), LaunchOutcome::cannotOpen);
  EXPECT_EQ(fake->asked.size(), 1u);
  EXPECT_TRUE(fake->opened.empty());
}

TEST_F(LauncherTest, RefusesOtherSchemesWithoutAskingTheDesktop) {
  EXPECT_EQ(open("file:///etc/passwd"), LaunchOutcome::refused);
  EXPECT_TRUE(fake->asked.empty());
  EXPECT_TRUE(fake->opened.empty());
}

TEST_F(LauncherTest, WithoutAnInstalledLauncherNothingOpens) {
  // Takes out the fake from SetUp(). The address itself is allowed, so the answer is cannotOpen
  // and not refused.
  installLauncher(nullptr);
  EXPECT_EQ(open("https://example.com"), LaunchOutcome::cannotOpen);
  EXPECT_TRUE(fake->asked.empty());
}

}  // namespace
}  // namespace platform
