/*
 * Checks the share feature from the text to the dialog. shareText builds the message from the
 * kind, id, query and title, isShareEnabled decides whether sharing is offered, and
 * buildShareWidget leads from a tap to the dialog. All three depend on the shared FlavorConfig,
 * whose title, domain, guest flag and remote switches the fixture and tests change in place.
 */
#include "app/helpers/share_links.h"

#include <gtest/gtest.h>

#include "app/helpers/share_dialog.h"
#include "app/models/config/configuration_model.h"
#include "tests/app/ui/ui_fixture.h"

namespace app {
namespace {

using UIHelper::shareText;

class ShareLinks : public testing::UiTest {
 protected:
  // The base set-up has to run first, since the title and domain are written into the
  // configuration that is in place after it.
  void SetUp() override {
    UiTest::SetUp();
    auto& config = FlavorConfig::instance();
    config.appTitle = "Brightfen";
    config.dynamicLinkDomain = "https://brightfen.link/";
  }
  // Replaces the whole remote configuration, so switches not named by the caller fall back to
  // their defaults rather than keeping values from an earlier call.
  void withSwitches(SocialRemoteConfig social) {
    ConfigurationModel model;
    model.socialRemoteConfig = std::move(social);
    FlavorConfig::instance().remoteAppConfig = std::make_shared<const ConfigurationModel>(std::move(model));
  }
};

TEST_F(ShareLinks, TextsByKind) {
  struct Case {
    AppLinkType kind;
    std::optional<ShareQuery> query;
    std::string expected;
  };
  // The end common to all kinds but live. It starts with a blank because the title comes before
  // it.
  const std::string tail = " From Brightfen Now.\n\nLink https://brightfen.link/";
  // The kind chooses the wording and the path. A live link stands alone, uses the stream id
  // instead of 42 and drops the query, while an exterior book has no opening words. Names and
  // values of a query are percent-encoded, "x&y" becoming "x%26y", and an empty query adds no "?".
  const std::vector<Case> cases = {
      {AppLinkType::course, std::nullopt, "Get Full Physics Course" + tail + "courses/42"},
      {AppLinkType::folderCourse, std::nullopt, "Get Full Physics Course" + tail + "new-courses/42"},
      {AppLinkType::testSeries, std::nullopt, "Get Full Physics Test Series" + tail + "test-series/42"},
      {AppLinkType::testSeriesAlternate, ShareQuery{}, "Get Full Physics Test Series" + tail + "test-series/42"},
      {AppLinkType::book, std::nullopt, "Get Full Physics E-Book" + tail + "books/42"},
      {AppLinkType::pdf, ShareQuery{{"type", "20"}}, "Get Full Physics E-Book" + tail + "pdf/42?type=20"},
      {AppLinkType::dailyQuiz, ShareQuery{{"a b", "x&y"}, {"c", "1"}}, "Get Full Physics Daily Quiz" + tail + "quiz/42?a%20b=x%26y&c=1"},
      {AppLinkType::exteriorBook, std::nullopt, tail + "exterior-books/42"},
      {AppLinkType::live, ShareQuery{{"type", "20"}}, "https://brightfen.link/live/stream-7"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(shareText(c.kind, "42", c.query, "stream-7", "Physics"), c.expected) << static_cast<int>(c.kind);
}

TEST_F(ShareLinks, WithoutADomainOnlyLiveIsBuiltAndTheStudentIsTold) {
  FlavorConfig::instance().dynamicLinkDomain.clear();
  // Without a domain there is no text at all for a course, which callers must handle. A live link
  // is still returned, but as a bare path.
  EXPECT_EQ(shareText(AppLinkType::course, "42", std::nullopt, std::nullopt, "Physics"), std::nullopt);
  EXPECT_EQ(shareText(AppLinkType::live, "42", std::nullopt, "s1", "Physics"), "live/s1");

  show(engine::Text("page"));
  UIHelper::generateApplink(AppLinkType::course, contextOf(engine::find::text("page")), "42", std::nullopt, std::nullopt, "Physics");
  // The message appears in the next frame, so one must be pumped before looking for it.
  tester.pump();
  EXPECT_TRUE(tester.exists(engine::find::text("Dynamic link domain is not configured yet.")));
}

TEST_F(ShareLinks, ButtonFollowsItsSwitchTheDomainAndReviewMode) {
  EXPECT_FALSE(UIHelper::isShareEnabled(AppLinkType::course));  // no configuration yet
  // The course switch also governs folder courses and live streams, which have none of their own
  // in this list. Books and e-books are separate: with these values a book can be shared and a PDF
  // cannot.
  withSwitches({.COURSE_DYNAMIC_LINK_SHARING = "1", .BOOKS_DYNAMIC_LINK_SHARING = "1", .TESTS_DYNAMIC_LINK_SHARING = "0",
                .EBOOKS_DYNAMIC_LINK_SHARING = "0"});
  struct Case {
    AppLinkType kind;
    bool shown;
  };
  for (const Case c : {Case{AppLinkType::course, true}, Case{AppLinkType::folderCourse, true}, Case{AppLinkType::live, true},
                       Case{AppLinkType::book, true}, Case{AppLinkType::testSeries, false}, Case{AppLinkType::pdf, false},
                       Case{AppLinkType::dailyQuiz, false}, Case{AppLinkType::exteriorBook, false}})
    EXPECT_EQ(UIHelper::isShareEnabled(c.kind), c.shown) << static_cast<int>(c.kind);

  FlavorConfig::instance().guestMode = true;
  EXPECT_FALSE(UIHelper::isShareEnabled(AppLinkType::course));
  // Guest mode is switched off again so that the next check fails for the missing domain alone.
  FlavorConfig::instance().guestMode = false;
  FlavorConfig::instance().dynamicLinkDomain.clear();
  EXPECT_FALSE(UIHelper::isShareEnabled(AppLinkType::course));
}

TEST_F(ShareLinks, TapOpensTheShareDialogWithTheLink) {
  withSwitches({.EBOOKS_DYNAMIC_LINK_SHARING = "1"});
  // The Builder supplies a context from inside the page, which the widget needs to open its
  // dialog.
  show(engine::Builder([](engine::BuildContext& context) {
    return UIHelper::buildShareWidget(AppLinkType::pdf, context, "42", "Physics", {.queryParam = ShareQuery{{"type", "20"}}});
  }));
  tester.tap(engine::find::byType<engine::GestureDetector>());
  tester.pump();
  EXPECT_TRUE(tester.exists(engine::find::textContaining("Link https://brightfen.link/pdf/42?type=20")));
  EXPECT_TRUE(tester.exists(engine::find::text("Copy")));
  EXPECT_TRUE(tester.exists(engine::find::text("Send by e-mail")));
  // The body is percent-encoded. A raw "&" would end the body parameter and cut the message short,
  // and a line break travels as %0A.
  EXPECT_EQ(UIHelper::shareMailAddress("a b&c\n"), "mailto:?body=a%20b%26c%0A");
}

}  // namespace
}  // namespace app
