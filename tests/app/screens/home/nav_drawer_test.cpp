/*
 * Checks which entries the navigation drawer lists and in what order, first as data and then as
 * drawn rows. A stored configuration carrying the refer-and-earn switch feeds both paths: one test
 * reads the list straight from handleNavDrawerItems, the others build the home screen, open the
 * drawer and look at its tiles. What is stored stays for later cases of the same test, so the case
 * that needs no configuration has to run before one that writes it.
 */
#include <fstream>
#include <nlohmann/json.hpp>

#include "app/config/flavor_config.h"
#include "app/models/config/configuration_model.h"
#include "app/models/home/social_link_model.h"
#include "app/screens/home/nav_drawer.h"
#include "tests/app/screens/home/home_fixture.h"

namespace app::testing {
namespace {

using Strings = std::vector<std::string>;

Strings titles(const std::vector<NavDrawerItem>& items) {
  Strings shown;
  for (const auto& item : items) shown.push_back(item.title);
  return shown;
}

class NavDrawerTest : public HomeFixture {
 protected:
  // Given nullopt it returns without touching the store. Otherwise it takes the "data" object of
  // the devserver's sample and overrides one flag, so the rest of the configuration stays
  // realistic.
  void storeConfiguration(std::optional<bool> referAndEarn) {
    if (!referAndEarn) return;
    std::ifstream sample(std::filesystem::path(BF_SOURCE_DIR) / "devserver/data/api/get/configuration.json");
    auto configuration = ConfigurationModel::fromReply(models::Json::parse(sample).at("data"));
    configuration.enableReferEarn = *referAndEarn;
    storage::LocalRepo().setConfiguration(configuration);
  }

  Strings entries() {
    auto items = handleNavDrawerItems();
    // ASSERT_TRUE needs a void function, hence EXPECT_TRUE in this helper.
    EXPECT_TRUE(loop.runUntil([&] { return items.isReady(); }));
    return titles(items.get());
  }

  // Rows are identified by the description of their key, not by their title, so expected values
  // must go through key(...).describe() too.
  Strings drawerRows() {
    Strings shown;
    for (auto* tile : tester->all(engine::descendantOf(engine::find::byType<engine::Drawer>(), engine::find::byType<engine::ListTile>())))
      shown.push_back(tile->view().key.describe());
    return shown;
  }
};

TEST_F(NavDrawerTest, ReferAndEarnGoesBeforeTheLastThreeOnceAndOnlyWhenSwitchedOn) {
  const Strings edition{"Home", "My Zone", "Purchases", "Select Class", "Profile", "Recent Updates", "Rate", "Share", "Logout"};
  NavDrawerItem home{.title = "Home", .itemType = NavDrawerItemType::home};
  NavDrawerItem profile{.title = "Profile"};
  struct Case {
    const char* name;
    std::optional<bool> referAndEarn;  // none: no configuration stored
    std::optional<std::vector<NavDrawerItem>> list;  // none: the edition's
    Strings expected;
  };
  Strings withEntry = edition;
  // Of the nine titles, end() - 3 is "Rate", so the entry lands between "Recent Updates" and
  // "Rate".
  withEntry.insert(withEntry.end() - 3, "Refer and Earn");
  const std::vector<Case> cases{
      {"no configuration", std::nullopt, std::nullopt, edition},
      {"switched off", false, std::nullopt, edition},
      {"switched on", true, std::nullopt, withEntry},
      {"a short list", true, std::vector<NavDrawerItem>{home, profile}, {"Home", "Profile", "Refer and Earn"}},
      {"already there", true, std::vector<NavDrawerItem>{home, referAndEarnItem(), profile}, {"Home", "Refer and Earn", "Profile"}},
  };
  // In this order: the first case needs the empty store.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto& config = freshBrightfenConfig();
    // Without a list of its own the case keeps the edition's, as set by the fresh configuration.
    if (c.list) config.navDrawerItems = *c.list;
    storeConfiguration(c.referAndEarn);
    EXPECT_EQ(entries(), c.expected);
  }
}

TEST_F(NavDrawerTest, TheDrawerPlacesReferAndEarnShowsOnlyTestEntriesToTestersAndEndsWithTheLinks) {
  storeConfiguration(true);
  struct Case {
    const char* name;
    bool tester;
    Strings entries;
  };
  // The switch is on in both cases, yet the tester's three rows leave the entry out.
  for (const Case& c : {Case{"student", false, {"Home", "My Zone", "Purchases", "Profile", "Recent Updates", "Refer and Earn", "Rate", "Share", "Logout"}},
                        Case{"tester", true, {"Home", "Profile", "Logout"}}}) {
    SCOPED_TRACE(c.name);
    tester.reset();
    freshBrightfenConfig().testMode = c.tester;
    showHome();
    // After the dashboard's own load (which finds no links address here).
    auto settled = storage::LocalRepo::settle();
    ASSERT_TRUE(loop.runUntil([&] { return settled.isReady(); }));
    // Stored any earlier, the link could be overwritten by that load.
    auto stored = storage::LocalRepo().setSocialMediaLinks(
        {SocialLinkModel{.type = SocialLinkType::phone, .url = "9123456780", .position = 1}});
    ASSERT_TRUE(loop.runUntil([&] { return stored.isReady(); }));
    openDrawer();
    Strings expected;
    for (const auto& title : c.entries) expected.push_back(key("drawer-" + title).describe());
    EXPECT_EQ(drawerRows(), expected);
    // Test mode counts as review mode: no links there.
    EXPECT_EQ(tester->exists(engine::descendantOf(engine::find::byType<engine::Drawer>(), engine::find::byKey(key("social-link-PHONE")))),
              !c.tester);
  }
}

TEST_F(NavDrawerTest, ReferAndEarnOpensItsScreen) {
  storeConfiguration(true);
  showHome();
  openDrawer();
  tester->tap(engine::find::byKey(key("drawer-Refer and Earn")));
  tester->pumpAndSettle();
  EXPECT_TRUE(tester->exists(page("Refer and Earn")));
}

}  // namespace
}  // namespace app::testing
