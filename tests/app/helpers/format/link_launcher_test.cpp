/*
 * Checks the addresses built for calls, mail, WhatsApp, web links and the store listing, and what
 * happens when they are opened. A fake desktop records which addresses it was asked about and
 * which it opened, while a message sink collects the texts meant for the student. Each operation
 * returns a future, so the loop has to run before its result is read.
 */
#include "app/helpers/link_launcher.h"

#include <gtest/gtest.h>

#include "app/config/flavor_config.h"
#include "engine/core/fake_event_loop.h"
#include "platform/launcher/fake_launcher.h"
#include "platform/text/format_error.h"

namespace app::UIHelper {
namespace {

// The builders only join text. A WhatsApp number gets "+91" unless it already starts with a plus,
// and a complete https link passes through unchanged.
TEST(LinkAddresses, AreBuiltAsTheDesktopReceivesThem) {
  EXPECT_EQ(callAddress("9876543210"), "tel:+91%209876543210");
  // "+91 " goes in front whatever the number holds.
  EXPECT_EQ(callAddress("+919876543210"), "tel:+91%20+919876543210");
  EXPECT_EQ(emailAddress("help@brightfen.example"), "mailto:help@brightfen.example?subject=Add%20Your%20Subject");
  EXPECT_EQ(whatsappAddress("9876543210"), "https://wa.me/+919876543210");
  EXPECT_EQ(whatsappAddress("+919876543210"), "https://wa.me/+919876543210");
  // The test trims; the number itself is used as given.
  EXPECT_EQ(whatsappAddress(" +919876543210"), "https://wa.me/ +919876543210");
  EXPECT_EQ(whatsappAddress("https://wa.me/91000?text=Hi"), "https://wa.me/91000?text=Hi");
  EXPECT_EQ(storeListingAddress("1234567890"), "https://apps.apple.com/app/id1234567890");
}

class LinkLauncherTest : public ::testing::Test {
 protected:
  // The store listing's address is built from appId, so the tests need a configuration that has
  // one.
  void SetUp() override {
    FlavorConfig::resetForTesting();
    FlavorConfig config;
    config.appId = "1234567890";
    FlavorConfig::create(std::move(config));
    platform::installLauncher(desktop);
  }
  void TearDown() override {
    platform::installLauncher(nullptr);
    FlavorConfig::resetForTesting();
  }

  // Runs one launcher operation to its end.
  void run(engine::Future<void> operation) {
    // The future completes on the loop, so the loop runs first; get() then rethrows a failure,
    // which fails the test.
    loop.runUntilIdle();
    operation.get();
  }

  // The sink captures the fixture, so it must not be called after the test has ended.
  MessageSink sink() {
    return [this](const std::string& message) { messages.push_back(message); };
  }

  engine::FakeEventLoop loop;
  std::shared_ptr<platform::FakeLauncher> desktop = std::make_shared<platform::FakeLauncher>();
  std::vector<std::string> messages;
};

TEST_F(LinkLauncherTest, EachOperationOpensItsAddress) {
  run(openLinks("https://Example.com/a b", sink()));
  run(openCall("9876543210", sink()));
  run(openEmail("help@brightfen.example", sink()));
  run(openWhatsapp("9876543210", sink()));
  run(openStoreListing());
  // A web link is normalised before opening: the host goes to lower case and the space becomes
  // %20.
  EXPECT_EQ(desktop->opened, (std::vector<std::string>{"https://example.com/a%20b", "tel:+91%209876543210",
                                                       "mailto:help@brightfen.example?subject=Add%20Your%20Subject",
                                                       "https://wa.me/+919876543210",
                                                       "https://apps.apple.com/app/id1234567890"}));
  EXPECT_TRUE(messages.empty());
}

TEST_F(LinkLauncherTest, AddressesWithoutApplicationTellTheStudent) {
  desktop->schemesWithoutApplication = {"https", "tel", "mailto"};
  run(openLinks("https://example.com", sink()));
  run(openCall("123", sink()));
  run(openEmail("a@b.com", sink()));
  run(openWhatsapp("123", sink()));
  run(openStoreListing());
  // Five operations find no application but only three messages appear. WhatsApp stays silent even
  // with a sink, and the store listing was given none.
  EXPECT_EQ(messages, (std::vector<std::string>{"Could not open https://example.com", "Could not open call",
                                               "Could not open email"}));
  EXPECT_TRUE(desktop->opened.empty());
}

TEST_F(LinkLauncherTest, OtherSchemesAreRefusedWithAMessage) {
  run(openLinks("file:///etc/passwd", sink()));
  run(openLinks("javascript:alert(1)", sink()));
  run(openWhatsapp("httpx://evil", sink()));
  EXPECT_EQ(messages, (std::vector<std::string>{"Could not open file:///etc/passwd", "Could not open javascript:alert(1)",
                                               "Could not open httpx://evil"}));
  EXPECT_TRUE(desktop->asked.empty());
}

// An address that can't be parsed fails the future itself, unlike a refused scheme, which ends
// normally with a message.
TEST_F(LinkLauncherTest, UnparsableAddressFailsTheOperation) {
  auto operation = openLinks("ht tp://x", sink());
  loop.runUntilIdle();
  EXPECT_THROW(operation.get(), platform::FormatError);
  EXPECT_TRUE(desktop->asked.empty());
}

// The link type picks the operation: a phone number, mail address or WhatsApp number is turned
// into an address first, while a YouTube link is opened as it stands.
TEST_F(LinkLauncherTest, SocialLinksGoByKind) {
  run(openSocialLinks(SocialLinkType::phone, "98765", sink()));
  run(openSocialLinks(SocialLinkType::email, "a@b.com", sink()));
  run(openSocialLinks(SocialLinkType::whatsapp, "98765", sink()));
  run(openSocialLinks(SocialLinkType::youtube, "https://youtube.com/@brightfen", sink()));
  EXPECT_EQ(desktop->opened, (std::vector<std::string>{"tel:+91%2098765", "mailto:a@b.com?subject=Add%20Your%20Subject",
                                                       "https://wa.me/+9198765", "https://youtube.com/@brightfen"}));
}

// A desktop whose opener fails with its own text.
class FailingLauncher final : public platform::Launcher {
 public:
  // Answers yes so that the operation gets as far as open(), where the failure lies.
  engine::Future<bool> canOpen(std::string) override { return engine::Future<bool>::ready(true); }
  engine::Future<bool> open(std::string) override {
    return engine::Future<bool>::failed(std::make_exception_ptr(std::runtime_error("No browser is set up")));
  }
};

// With no application the message names the address; when opening itself fails, the error's own
// text is passed on. In both cases the future completes normally, or run() would throw.
TEST_F(LinkLauncherTest, AStoreListingThatFailsTellsWhy) {
  desktop->schemesWithoutApplication = {"https"};
  run(openStoreListing(sink()));
  platform::installLauncher(std::make_shared<FailingLauncher>());
  run(openStoreListing(sink()));
  run(openStoreListing());  // without a sink: silent
  EXPECT_EQ(messages, (std::vector<std::string>{"Could not open https://apps.apple.com/app/id1234567890",
                                               "No browser is set up"}));
}

TEST_F(LinkLauncherTest, StoreListingNeedsAStoreId) {
  // Changes the live configuration, which SetUp builds anew for each test. With no id the
  // operation ends before the desktop is asked.
  FlavorConfig::instance().appId.clear();
  run(openStoreListing());
  EXPECT_TRUE(desktop->asked.empty());
}

}  // namespace
}  // namespace app::UIHelper
