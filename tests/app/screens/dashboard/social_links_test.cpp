/*
 * Exercises the social links row against the sample back-end and a fake launcher. A fetch writes
 * the links to local storage, the row is pumped under a DashboardBloc provider and reads them from
 * there, so loadSample() has to come before show(). The checks then read back the kinds drawn and
 * the addresses handed to the launcher.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/blocs/dashboard/dashboard_bloc.h"
#include "app/models/home/social_link_model.h"
#include "app/ui/social_media_widget.h"
#include "engine/nav/application.h"
#include "engine/testing/view_tester.h"
#include "engine/views/provider.h"
#include "engine/widgets/widgets.h"
#include "platform/launcher/fake_launcher.h"
#include "tests/app/blocs/dashboard/dashboard_fixture.h"

namespace app::testing {
namespace {

using namespace engine;

class SocialLinksTest : public DashboardFixture {
 protected:
  void SetUp() override {
    DashboardFixture::SetUp();
    // The launcher is installed for the whole process, so TearDown takes it out again and the next
    // test does not inherit it.
    platform::installLauncher(desktop);
  }
  void TearDown() override {
    // The tree holds blocs built on network and loop, so it goes before the base fixture is torn
    // down.
    tester.reset();
    platform::installLauncher(nullptr);
    DashboardFixture::TearDown();
  }

  // The sample document loaded from the back-end, as the dashboard's load leaves it.
  void loadSample() {
    // The fetch takes no address as an argument; it has to be stored beforehand.
    storage::LocalRepo().setSocialNetworksJsonUrl(server.rootUrl() + "files/social_links");
    wait(network.getSocialLinkJson());
  }

  // May be called again within a test: the new tester replaces the old tree, and bloc then points
  // into the new one.
  void show(ViewRef row) {
    tester = std::make_unique<ViewTester>(loop);
    tester->pumpView(BlocProvider<DashboardBloc>(
        {.create = [this](BuildContext&) {
           auto made = std::make_shared<DashboardBloc>(network);
           bloc = made.get();
           return made;
         },
         .child = Application({.home = Scaffold({.body = Column({.children = {Builder([this](BuildContext& context) -> ViewRef {
                                                                                 // The provider is not told to create its bloc
                                                                                 // eagerly. Reading it here makes sure it exists and
                                                                                 // bloc is set, even if the row does not ask for it.
                                                                                 bloc = &context.read<DashboardBloc>();
                                                                                 return SizedBox::shrink();
                                                                               }),
                                                                               std::move(row)}})})})}));
    settle();
  }

  // Until the stored list has been read.
  void settle() {
    // The first pump builds the row and lets it start reading, the wait covers that read, and the
    // last pump draws the result. A failed ASSERT here leaves this helper but not the calling
    // test.
    tester->pump();
    auto settled = storage::LocalRepo::settle();
    ASSERT_TRUE(loop.runUntil([&] { return settled.isReady(); }));
    loop.runUntilIdle();
    tester->pump();
  }

  std::vector<std::string> shownKinds() {
    std::vector<std::string> kinds;
    for (auto* icon : tester->all(find::byType<GestureDetector>())) {
      const std::string key = icon->view().key.describe();
      const auto at = key.find("social-link-");
      // The prefix is 12 characters long, and the kind runs from there to the closing quote:
      // 'social-link-PHONE' gives PHONE. The row's own key, social-links, lacks the last hyphen
      // and does not match.
      if (at != std::string::npos) kinds.push_back(key.substr(at + 12, key.find('\'', at) - at - 12));
    }
    return kinds;
  }

  std::unique_ptr<ViewTester> tester;
  // Owned by the provider in the tree; valid as long as the tester that show() made.
  DashboardBloc* bloc = nullptr;
  std::shared_ptr<platform::FakeLauncher> desktop = std::make_shared<platform::FakeLauncher>();
};

TEST_F(SocialLinksTest, ShowsTheLinksByPositionAndOpensEachByItsKind) {
  loadSample();
  show(std::make_shared<SocialMediaWidget>());
  // Positions 3, 1, 2, 4; "Facebook" is no known name, so a web link.
  EXPECT_EQ(shownKinds(), (std::vector<std::string>{"WHATSAPP", "PHONE", "YOUTUBE", "WEB"}));
  EXPECT_TRUE(tester->exists(find::text("Follow us")));
  for (const char* kind : {"PHONE", "WEB", "YOUTUBE"}) {
    tester->tap(find::byKey(ValueKey<std::string>(std::string("social-link-") + kind)));
    loop.runUntilIdle();
  }
  EXPECT_EQ(desktop->opened, (std::vector<std::string>{"tel:+91%209123456780", "https://brightfen.test",
                                                       "https://youtube.test/@brightfen"}));
}

TEST_F(SocialLinksTest, AFailedFetchKeepsTheStoredLinksAndNoAddressHidesThem) {
  loadSample();
  // The body cannot be parsed, so the fetch throws before the list stored by loadSample() is
  // replaced.
  server.faults().set("/files/social_links", {devserver::FaultKind::NonJsonBody});
  EXPECT_THROW(wait(network.getSocialLinkJson()), std::exception);
  show(std::make_shared<SocialMediaWidget>());
  EXPECT_EQ(shownKinds().size(), 4u);

  storage::LocalRepo().setSocialNetworksJsonUrl("");
  // The fault is still set, so this call would throw if it read that path again.
  wait(network.getSocialLinkJson());
  show(std::make_shared<SocialMediaWidget>());
  // Looks for the row's own key, so an empty row left in place would fail too.
  EXPECT_FALSE(tester->exists(find::byKey(ValueKey<std::string>("social-links"))));
}

TEST_F(SocialLinksTest, TheDashboardRowWaitsForItsSignalAndReviewModeShowsNone) {
  loadSample();
  show(std::make_shared<SocialMediaWidget>(SocialMediaWidgetOptions{.fromDashboard = true}));
  EXPECT_TRUE(shownKinds().empty());
  // The event is sent to the same bloc the row listens to; settle() then gives the row time to
  // read the list.
  statesUntil(*bloc, seen<ShowSocialMedia>(), LoadSocialMediaOnDashboard{});
  settle();
  EXPECT_EQ(shownKinds().size(), 4u);
  // Other signals since leave it shown.
  statesUntil(*bloc, seen<SliderLoaded>(), LoadSliderData{"0"});
  settle();
  EXPECT_EQ(shownKinds().size(), 4u);

  config().testMode = true;
  // Default options, which show the links without a signal in the first test, so the empty result
  // comes from the mode.
  show(std::make_shared<SocialMediaWidget>());
  EXPECT_TRUE(shownKinds().empty());
}

}  // namespace
}  // namespace app::testing
