/*
 * Drives the home shell by taps, bloc events and download messages, and checks the outcome through
 * the visible tree, the number of routes, recorded calls and the store. Most tests mount the shell
 * with showHome on a fake clock; two check the rules for bar items and bar looks without a view.
 * Process-wide services such as the launcher, the downloader and the session service are replaced
 * before use and taken out at the end, because they would otherwise reach the next test.
 */
#include <algorithm>
#include <thread>

#include "app/config/flavor_config.h"
#include "app/models/auth/sign_in_data.h"
#include "app/screens/home/bottom_nav_rules.h"
#include "app/screens/catalogue/course_lists.h"
#include "app/screens/home/download_port.h"
#include "app/screens/opening/pemblosar_style_opening.h"
#include "app/screens/setting/setting.h"
#include "app/storage/store_keys.h"
#include "app/ui/custom_scaffold.h"
#include "platform/launcher/launcher.h"
#include "platform/download/fake_downloader.h"
#include "platform/launcher/fake_launcher.h"
#include "platform/prefs/prefs.h"
#include "tests/app/marked_screen.h"
#include "tests/app/screens/home/home_fixture.h"

namespace app::testing {
namespace {

using engine::find::byKey;
using engine::find::text;
using Strings = std::vector<std::string>;

// Matched by type, since the bar's label has the same words.
engine::Finder myCourses() { return engine::find::byType<MyCourses>(); }

// The full bar in display order; it is compared as a sequence, so a swapped pair fails too.
const Strings allItems{"Home", "My Courses", "Live Classes", "Downloads", "Chats"};

// ---- Items, pages and selection

TEST_F(HomeFixture, ShowsTheFiveItemsWithAllPagesMadeAndTheDashboardVisible) {
  showHome();
  EXPECT_EQ(barLabels(), allItems);
  // Finders skip offstage pages by default. Pages of unselected items are built but offstage, so
  // counting them needs includingOffstage, while the plain search further down must not find them.
  EXPECT_EQ(tester->count(myCourses().includingOffstage()), 1u);
  EXPECT_EQ(tester->count(page("Live Classes").includingOffstage()), 1u);
  EXPECT_TRUE(tester->exists(dashboard()));
  EXPECT_FALSE(tester->exists(myCourses()));
}

TEST_F(HomeFixture, OnlyTheMakersTestAccountSeesTheNotificationTestButton) {
  struct Case {
    const char* name;
    std::string account;
    std::string email;
    bool shown;
  };
  // In the third case both addresses are empty and therefore equal: it shows that a bare
  // comparison is not enough and that an unset account hides the button.
  const std::vector<Case> cases = {
      {"the test account", "tester@brightfen.test", "tester@brightfen.test", true},
      {"another student", "tester@brightfen.test", "asha@brightfen.test", false},
      {"no test account set", "", "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FlavorConfig::instance().debugAccountEmail = c.account;
    models::SignInData user;
    user.userid = "101";
    user.email = c.email;
    auto stored = storage::LocalRepo().setUserData(user);
    // The student has to be stored before the home is shown, since the dashboard reads the account
    // from the store.
    ASSERT_TRUE(loop.runUntil([&] { return stored.isReady(); }));
    showHome();
    // Without this wait the button could be missing merely because the dashboard has not loaded
    // yet.
    ASSERT_TRUE(tester->pumpUntil([&] { return tester->exists(byKey(key("dashboard-greeting"))); }));
#ifdef NDEBUG
    // Release builds do not show the button even to the test account, so there the expectation is
    // false in all three cases.
    const bool development = false;
#else
    const bool development = true;
#endif
    EXPECT_EQ(tester->exists(byKey(key("dashboard-test-notification"))), c.shown && development);
  }
}

TEST_F(HomeFixture, ReviewModeShowsItsThreeItemsUnlessItsMapIsEmpty) {
  struct Case {
    const char* name;
    bool guest, tester, emptyReviewMap;
    Strings items;
  };
  for (const Case& c : {Case{"guest", true, false, false, {"Home", "Downloads", "Chats"}},
                        Case{"tester", false, true, false, {"Home", "Downloads", "Chats"}},
                        Case{"empty review map", true, false, true, allItems}}) {
    // The old view goes before the configuration it reads is replaced.
    tester.reset();
    auto& config = freshBrightfenConfig();
    config.guestMode = c.guest;
    config.testMode = c.tester;
    // An empty review map falls back to the ordinary five items instead of leaving the bar empty.
    if (c.emptyReviewMap) config.bottomNavReview.clear();
    showHome();
    EXPECT_EQ(barLabels(), c.items) << c.name;
  }
}

TEST_F(HomeFixture, SwitchingItemsKeepsEveryPage) {
  showHome();
  // A page that is kept keeps its element, so the same address is expected after the round trip
  // through two other items.
  engine::Element* home = &tester->element(dashboard());
  tapBarItem("My Courses");
  EXPECT_TRUE(tester->exists(myCourses()));
  EXPECT_FALSE(tester->exists(dashboard()));
  tapBarItem("Live Classes");
  tapBarItem("Home");
  EXPECT_EQ(&tester->element(dashboard()), home);
  // Bar pages are swapped inside the shell and not pushed as routes.
  EXPECT_EQ(routeCount(), 1u);
}

TEST_F(HomeFixture, DownloadsAndChatsOpenOnTopAndLeaveTheSelection) {
  showHome();
  // Starts from an item other than the default Home, so that a selection reset by the pushed page
  // would show.
  tapBarItem("Live Classes");
  for (const char* label : {"Downloads", "Chats"}) {
    tapBarItem(label);
    EXPECT_EQ(routeCount(), 2u) << label;
    EXPECT_TRUE(tester->exists(page(label))) << label;
    tester->pageBack();
    tester->pumpAndSettle();
    EXPECT_EQ(routeCount(), 1u);
    EXPECT_TRUE(tester->exists(page("Live Classes"))) << "after " << label;
  }
}

TEST(BottomNavTapRule, FirstRuleThatAppliesByLabelAndPage) {
  // This is the shared configuration, and without a fixture the test has to reset it itself at the
  // end.
  FlavorConfig& config = freshBrightfenConfig();
  // The default target is the dashboard, so a row that names no screen can get its special action
  // from the label alone.
  auto item = [](std::string label, AppScreen screen = AppScreen::dashboard) {
    return BottomNavItem{std::move(label), "icon.png", ScreenTarget{.screen = screen}};
  };
  struct Case {
    BottomNavItem item;
    std::string whatsapp;
    BottomNavTap expected;
  };
  // Labels and target pages are separate triggers: Downloads matches by its label, Offline by its
  // page. In the last row a number is set and the item is still just selected, because the number
  // matters to the Whatsapp item and not to this one.
  const std::vector<Case> cases{
      {item("Whatsapp"), "9876543210", OpenWhatsappChat{"9876543210"}},
      {item("Whatsapp"), "", SelectItem{2}},  // no number: an ordinary item
      {item("Chats", AppScreen::chatScreen), "", PushItemPage{ScreenTarget{.screen = AppScreen::chatScreen}}},
      {item("Help"), "", PushItemPage{ScreenTarget{}}},
      {item("Downloads"), "", PushDownloads{}},
      {item("Offline", AppScreen::downloads), "", PushDownloads{}},
      {item("Shorts"), "", PushVideoShorts{}},
      {item("My Attempts"), "", PushTestPassAttempts{}},
      {item("Call us"), "", CallInstitute{""}},
      {item("Live Classes", AppScreen::videoTimetable), "9876543210", SelectItem{2}},
  };
  for (const auto& c : cases) {
    // Set for each row, also to empty, so that a number from an earlier row does not carry over.
    config.whatsappInHelp = c.whatsapp;
    // 2 is the item's position in the bar; it comes back in SelectItem{2} when no special rule
    // applies.
    EXPECT_EQ(bottomNavTapFor(c.item, 2, config), c.expected) << c.item.label;
  }
  FlavorConfig::resetForTesting();
}

TEST(BottomBarLook, ChosenByFlavorIndexAndReviewMode) {
  // The second argument is review mode; with false the edition's own look applies.
  const BottomBarLook edition = bottomBarLookFor(flavorIndex(Flavors::brightfen), false);
  EXPECT_EQ(edition.kind, BottomBarKind::standard);
  EXPECT_EQ(edition.elevation, 0);
  EXPECT_EQ(edition.panel, (BarPanel{.height = 120, .color = argb::white, .topRadius = 20, .upwardShadow = true}));

  // Review mode overrides the edition: the panel is gone, and the elevation is 5 instead of 0.
  const BottomBarLook review = bottomBarLookFor(flavorIndex(Flavors::brightfen), true);
  EXPECT_EQ(review.barColor, argb::white);
  EXPECT_FALSE(review.panel);
  EXPECT_EQ(review.elevation, 5);
  // The flag tells a tablet from a phone, 38 against 20 in this look.
  EXPECT_EQ(bottomBarIconSize(review, false), 20);
  EXPECT_EQ(bottomBarIconSize(review, true), 38);

  // Index 1 gets the fallback look: a transparent bar without a panel, coloured by the edition.
  const BottomBarLook fallback = bottomBarLookFor(1, false);
  EXPECT_EQ(fallback.barColor, argb::transparent);
  EXPECT_TRUE(fallback.editionColors);
  EXPECT_FALSE(fallback.panel);

  // A pill keeps its phone icon size even when asked for a tablet, unlike the review look above.
  const BottomBarLook pill = bottomBarLookFor(148, false);
  EXPECT_EQ(pill.kind, BottomBarKind::pill);
  EXPECT_EQ(bottomBarIconSize(pill, true), pill.phoneIconSize);
  // Neighbouring indexes can differ, here 120 against 95. The panel is optional, and both looks
  // need to have one for the dereference to be valid.
  EXPECT_EQ(bottomBarLookFor(417, false).panel->height, 120);
  EXPECT_EQ(bottomBarLookFor(418, false).panel->height, 95);
  EXPECT_TRUE(bottomBarLookFor(398, false).slidingIndicator);
}

TEST_F(HomeFixture, TabletBarDrawsIconsThirtyEightBig) {
  // This window counts as a tablet for the bar, in contrast to showHome's default size.
  showHome({1280, 800});
  auto icons = tester->all(engine::descendantOf(byKey(key("home-bottom-bar")), engine::find::byType<engine::Image>()));
  ASSERT_EQ(icons.size(), 5u);
  // The cast to a reference throws if the view has another type, so a mismatch fails the test and
  // does not read through a null pointer.
  EXPECT_EQ(dynamic_cast<const engine::Image&>(icons.front()->view()).width, 38);
}

// ---- Drawer

TEST_F(HomeFixture, DrawerEntriesFollowTheSessionMode) {
  struct Case {
    const char* name;
    bool guest, tester;
    Strings entries;
  };
  // The entries are compared in order as well as by name. A tester loses the shop and sharing
  // entries, and a guest is left with the one that leads to the login.
  for (const Case& c :
       {Case{"student", false, false, {"Home", "My Zone", "Purchases", "Profile", "Recent Updates", "Rate", "Share", "Logout"}},
        Case{"tester", false, true, {"Home", "Profile", "Logout"}},
        Case{"guest", true, false, {"Continue to Login"}}}) {
    tester.reset();
    auto& config = freshBrightfenConfig();
    config.guestMode = c.guest;
    config.testMode = c.tester;
    showHome();
    openDrawer();
    Strings shown;
    for (auto* tile : tester->all(engine::descendantOf(engine::find::byType<engine::Drawer>(), engine::find::byType<engine::ListTile>())))
      shown.push_back(tile->view().key.describe());
    Strings expected;
    // Both sides go through describe(), so the keys are compared as text and a mismatch prints
    // readable names.
    for (const auto& title : c.entries) expected.push_back(key("drawer-" + title).describe());
    EXPECT_EQ(shown, expected) << c.name;
  }
}

TEST_F(HomeFixture, DrawerDestinationsOpenOnTop) {
  showHome();
  openDrawer();
  tester->tap(byKey(key("drawer-Recent Updates")));
  tester->pumpAndSettle();
  EXPECT_EQ(routeCount(), 2u);
  EXPECT_TRUE(tester->exists(page("Recent Updates")));
}

TEST_F(HomeFixture, TheProfileEntryOpensTheSettingsPage) {
  showHome();
  openDrawer();
  tester->tap(byKey(key("drawer-Profile")));
  tester->pumpAndSettle();
  EXPECT_EQ(routeCount(), 2u);
  EXPECT_TRUE(tester->exists(engine::find::byType<Setting>()));
}

// The desktop's opener, failing with its own text.
class FailingLauncher final : public platform::Launcher {
 public:
  // Answers yes so that the caller goes on to open() and meets the failure there.
  engine::Future<bool> canOpen(std::string) override { return engine::Future<bool>::ready(true); }
  engine::Future<bool> open(std::string) override {
    // The failure travels inside the future and is not thrown by the call itself; its text is what
    // the student should read.
    return engine::Future<bool>::failed(std::make_exception_ptr(std::runtime_error("No browser is set up")));
  }
};

TEST_F(HomeFixture, RateTellsTheStudentWhyTheStoreDidNotOpen) {
  platform::installLauncher(std::make_shared<FailingLauncher>());
  showHome();
  openDrawer();
  tester->tap(byKey(key("drawer-Rate")));
  // Two bounded pumps: the first handles the failed future, the second gives the message 500 ms to
  // appear.
  tester->pump();
  tester->pump(std::chrono::milliseconds(500));
  EXPECT_TRUE(tester->exists(text("No browser is set up")));
  // The launcher is shared by the whole process, so it is taken out before the next test.
  platform::installLauncher(nullptr);
}

TEST_F(HomeFixture, APageFrameWithADrawerShowsTheSameDrawer) {
  showHome();
  // Pushed straight onto the navigator, so the drawer tested here is the one that CustomScaffold
  // adds and not the shell's below it.
  moveTo(navigatorKey.currentState()->context(), CustomScaffold({.body = engine::Text("Notes page"), .showDrawer = true, .title = "Notes"}));
  tester->pumpAndSettle();
  // The lookup starts from the body's element and finds the scaffold around it, so this page's
  // drawer opens.
  engine::Scaffold::of(tester->element(text("Notes page"))).openDrawer();
  waitForDrawerEntries();
  const auto inDrawer = [](const engine::Finder& finder) { return engine::descendantOf(engine::find::byType<engine::Drawer>(), finder); };
  EXPECT_TRUE(tester->exists(inDrawer(byKey(key("drawer-Home")))));
  EXPECT_TRUE(tester->exists(inDrawer(byKey(key("drawer-Logout")))));
  EXPECT_FALSE(tester->exists(text("No content available")));
}

// ---- Leaving the session

TEST_F(HomeFixture, DrawerLogoutClearsTheStoreAndLeavesOnlyTheFirstScreen) {
  auto& prefs = storage::LocalRepo::sharedPreferences();
  // An id is stored first so that the last check has something to see cleared.
  auto stored = prefs.set(storage::keys::kUserId, "42");
  ASSERT_TRUE(loop.runUntil([&] { return stored.isReady(); }));
  showHome();
  // A page is opened and closed before the logout, so the shell is tried after use and not just
  // freshly shown.
  tapBarItem("Chats");
  tester->pageBack();
  tester->pumpAndSettle();
  openDrawer();
  tester->tap(byKey(key("drawer-Logout")));
  // Logout is not finished when the tap returns, so the opening screen is polled for.
  ASSERT_TRUE(tester->pumpUntil([&] { return tester->exists(engine::find::byType<PemblosarStyleOpening>()); }));
  tester->pumpAndSettle();
  EXPECT_EQ(routeCount(), 1u);
  // Offstage routes are included, as a Home left beneath the new screen would otherwise go
  // unnoticed.
  EXPECT_FALSE(tester->exists(engine::find::byType<Home>().includingOffstage()));
  auto userId = storage::LocalRepo().getUserId();
  ASSERT_TRUE(loop.runUntil([&] { return userId.isReady(); }));
  EXPECT_EQ(userId.get(), "");
}

TEST_F(HomeFixture, SignedOutStateFromAnyScreenReplacesEveryRoute) {
  showHome();
  // With a page on top, the shell has to react to the state while it is covered.
  tapBarItem("Downloads");
  ASSERT_EQ(routeCount(), 2u);
  // Only the shell's own reaction to the state may lead away.
  setSignedOutNavigator({});
  // The event goes straight to the bloc, so neither the drawer nor its Logout entry takes part.
  authBloc->add(LogoutUser{});
  // Settled at each check: work that a frame posts must not wait for the next outside event.
  ASSERT_TRUE(loop.runUntil([&] {
    tester->pumpAndSettle();
    return tester->exists(engine::find::byType<PemblosarStyleOpening>());
  }));
  tester->pumpAndSettle();
  EXPECT_EQ(routeCount(), 1u);
}

// ---- Start-up services

TEST_F(HomeFixture, StartsEachServiceOnceInOrderAndAgainForANewHome) {
  showHome();
  // Seven steps give nine entries: the guest and test checks run ahead of the topic and once more
  // after the version check.
  const Strings once{"guestCheck", "testCheck",       "mainTopic",      "latestVersion", "guestCheck",
                     "testCheck",  "firebaseLogin", "crashlyticsUser", "oneDeviceRule"};
  EXPECT_EQ(*started, once);
  tapBarItem("My Courses");
  tapBarItem("Home");
  // Five seconds on the fake clock would bring out a step repeated by a timer or by the page
  // switches above.
  tester->pump(std::chrono::seconds(5));
  EXPECT_EQ(*started, once);

  openDrawer();
  // The Home entry pushes a second home over the first, and that one runs its own start-up: 9 more
  // entries, 18 in total.
  tester->tap(byKey(key("drawer-Home")));
  tester->pumpAndSettle();
  EXPECT_EQ(routeCount(), 2u);
  EXPECT_EQ(started->size(), 2 * once.size());
}

// Login records nobody else writes; the test sees whether the one-device rule still listens.
class WatchedRecords final : public SessionFirebase {
 public:
  engine::Future<bool> hasSignedInUser() override { return engine::Future<bool>::ready(true); }
  engine::Future<void> signInWithCustomToken(std::string) override { return engine::Future<void>::ready({}); }
  engine::Future<void> signOut() override { return engine::Future<void>::ready({}); }
  engine::Future<void> setLoginRecord(std::string, std::string) override { return engine::Future<void>::ready({}); }
  engine::Stream<std::optional<std::string>> loginRecord(std::string) override {
    engine::StreamController<std::optional<std::string>> record;
    record.add(std::string());  // this desktop's own record
    // The kept controller and the returned stream have to share one state, or watched() could not
    // see the shell's listener.
    records.push_back(record);
    return record.stream();
  }
  // True while at least one of the streams handed out so far still has a listener; false before
  // the first request.
  bool watched() const {
    return std::any_of(records.begin(), records.end(), [](const auto& record) { return record.hasListener(); });
  }
  std::vector<engine::StreamController<std::optional<std::string>>> records;
};

TEST_F(HomeFixture, TheOneDeviceWatchEndsWithTheShellThatStartedIt) {
  auto records = std::make_shared<WatchedRecords>();
  installSessionFirebase(records);
  // The steps stay logged ones except the last, which runs the real rule against the records
  // above.
  HomeStartSteps steps = loggedSteps(started);
  steps.manageUserLogin = [](engine::BuildContext* context) { return SessionRules::manageUserLogin(context); };
  setHomeStartStepsForTesting(steps);
  models::SignInData user;
  user.userid = "42";
  auto stored = storage::LocalRepo().setUserData(user);
  ASSERT_TRUE(loop.runUntil([&] { return stored.isReady(); }));

  showHome();
  // The watch starts after some asynchronous work, so the test waits for it; otherwise its later
  // absence would prove nothing.
  ASSERT_TRUE(loop.runUntil([&] { return records->watched(); }));
  moveTo(navigatorKey.currentState()->context(), std::make_shared<MarkedScreen>("Elsewhere"), {.clearRoute = true});
  tester->pumpAndSettle();
  // ASSERT, because the check after it is meaningful just when the shell is really gone and not
  // merely covered.
  ASSERT_FALSE(tester->exists(engine::find::byType<Home>().includingOffstage()));
  EXPECT_FALSE(records->watched());

  // The rule keeps its watch outside the shell, so it is stopped here as well before the records
  // are taken out.
  SessionRules::stopUserLoginWatch();
  installSessionFirebase(nullptr);
}

// ---- Rating

TEST_F(HomeFixture, RatingOpensTheStoreListingAndSaysSoWhenItCannot) {
  auto desktop = std::make_shared<platform::FakeLauncher>();
  platform::installLauncher(desktop);
  // Built from the configured app id, so the expectation follows the edition.
  const std::string listing = "https://apps.apple.com/app/id" + FlavorConfig::instance().appId;
  showHome();
  openDrawer();
  tester->tap(byKey(key("drawer-Rate")));
  tester->pump(std::chrono::milliseconds(100));
  // Comparing the whole list also shows that one tap opens the listing once.
  EXPECT_EQ(desktop->opened, std::vector<std::string>{listing});

  // From here on the fake has no application for https links. The drawer is still open, so the
  // same entry can be tapped again.
  desktop->schemesWithoutApplication = {"https"};
  tester->tap(byKey(key("drawer-Rate")));
  tester->pump(std::chrono::milliseconds(100));
  EXPECT_TRUE(tester->exists(text("Could not open " + listing)));
  platform::installLauncher(nullptr);
}

// ---- Download messages

class RecordingLists final : public DownloadLists {
 public:
  // Calls are recorded by name and have no effect, so a test sees which follow-ups were chosen and
  // in what order.
  void reloadDownloadedLists(engine::BuildContext&) override { log.push_back("reload"); }
  void loadDownloadedLists(engine::BuildContext&) override { log.push_back("load"); }
  void updateDownloadProgress(engine::BuildContext&, std::vector<platform::DownloadTask> given) override {
    // The number of tasks shows what list was handed over, not just that a call was made.
    log.push_back("progress " + std::to_string(given.size()));
  }
  Strings log;
};

class HomeDownloads : public HomeFixture {
 protected:
  void SetUp() override {
    // The fakes are installed after the base's set-up and before showHome, so the shell finds them
    // when it mounts.
    HomeFixture::SetUp();
    installDownloadLists(lists);
    platform::installDownloader(downloader);
  }
  void TearDown() override {
    // Removed in reverse order of installation; the base then closes the view and the store.
    platform::installDownloader(nullptr);
    installDownloadLists(nullptr);
    HomeFixture::TearDown();
  }
  // The downloader's task list holds `count` tasks.
  void holdTasks(std::size_t count) {
    // Earlier tasks are removed so that the count is exact when a test calls this more than once.
    for (const auto& task : downloader->loadTasks().get()) downloader->remove(task.taskId, false).get();
    for (std::size_t i = 0; i < count; ++i)
      downloader->enqueue({.url = "https://cdn.brightfen.test/" + std::to_string(i) + ".mp4", .savedDir = "/tmp", .fileName = "a.mp4"}).get();
  }
  // As the downloader does: from its own thread.
  void report(std::string task, DownloadTaskStatus status, int progress) {
    // Joining makes sure the callback has finished before the loop runs; the message is then
    // handled on the test's own thread. The captures are copies, and the status is passed as the
    // plain number the callback takes.
    std::thread([=] { downloadCallback(task, static_cast<int>(status), progress); }).join();
    loop.runUntilIdle();
  }
  // Held by the test as well as installed, so the log can be read directly.
  std::shared_ptr<RecordingLists> lists = std::make_shared<RecordingLists>();
  std::shared_ptr<platform::FakeDownloader> downloader = std::make_shared<platform::FakeDownloader>();
};

TEST_F(HomeDownloads, ABurstIsFollowedUpOnceWithItsLastMessage) {
  holdTasks(1);
  showHome();
  // Each message restarts the 1500 ms wait. The messages come at 0, 1000 and 2000 ms, so the
  // follow-up is due at 3500; a wait that was not restarted would have ended at 1500, before the
  // last message.
  report("a", DownloadTaskStatus::running, 20);
  tester->pump(std::chrono::milliseconds(1000));
  report("a", DownloadTaskStatus::running, 50);
  tester->pump(std::chrono::milliseconds(1000));
  report("a", DownloadTaskStatus::complete, 100);
  tester->pump(std::chrono::milliseconds(1499));
  // This is 3499 ms, one short of the delay.
  EXPECT_TRUE(lists->log.empty());
  tester->pump(std::chrono::milliseconds(1));
  // The last message says complete at 100, which loads the lists, and the one held task is passed
  // on once.
  EXPECT_EQ(lists->log, (Strings{"load", "progress 1"}));
}

TEST_F(HomeDownloads, FollowUpByProgressAndStatus) {
  struct Case {
    const char* name;
    DownloadTaskStatus status;
    int progress;
    bool tasks;
    Strings expected;
  };
  showHome();
  // Complete at a low progress reloads the lists and passes no tasks on, although one is held.
  // Complete at 100 loads them. A running download passes its tasks on, and with an empty task
  // list nothing happens.
  for (const Case& c : {Case{"just begun, complete", DownloadTaskStatus::complete, 10, true, {"reload"}},
                        Case{"complete", DownloadTaskStatus::complete, 100, false, {"load"}},
                        Case{"running", DownloadTaskStatus::running, 60, true, {"progress 1"}},
                        Case{"running, no tasks", DownloadTaskStatus::running, 60, false, {}}}) {
    // The four cases share one view and one log, so the log is emptied between them.
    lists->log.clear();
    holdTasks(c.tasks ? 1 : 0);
    report("t", c.status, c.progress);
    // Pumping the full delay also leaves no follow-up pending for the next case.
    tester->pump(DownloadPortBinding::followUpDelay);
    EXPECT_EQ(lists->log, c.expected) << c.name;
  }
}

TEST_F(HomeDownloads, FinishedTasksAreMarkedInTheStore) {
  showHome();
  report("done", DownloadTaskStatus::complete, 100);
  report("broken", DownloadTaskStatus::failed, 30);
  // The marks are written by the shell in the background, so the reads below wait until those
  // writes have landed.
  auto settled = storage::LocalRepo::settle();
  ASSERT_TRUE(loop.runUntil([&] { return settled.isReady(); }));
  auto completed = storage::LocalRepo::getDownloadedStatus();
  auto failed = storage::LocalRepo::getDownloadStatus("broken");
  ASSERT_TRUE(loop.runUntil([&] { return completed.isReady() && failed.isReady(); }));
  EXPECT_EQ(completed.get(), Strings{"done"});
  // The optional tells a recorded failure, false, from a task without a record.
  EXPECT_EQ(failed.get(), std::optional<bool>(false));
}

TEST_F(HomeDownloads, TheDownloadersOwnReportsReachTheShell) {
  showHome();
  // The shell has to register its callback while mounting; the report below would otherwise go
  // nowhere.
  ASSERT_TRUE(downloader->hasCallback());
  holdTasks(1);
  const std::string id = downloader->loadTasks().get().at(0).taskId;
  // Goes through the callback the downloader was given, not through the fixture's report helper,
  // so the registration itself is tested.
  downloader->report(id, DownloadTaskStatus::complete, 100);
  loop.runUntilIdle();
  tester->pump(DownloadPortBinding::followUpDelay);
  EXPECT_EQ(lists->log, (Strings{"load", "progress 1"}));
  auto settled = storage::LocalRepo::settle();
  ASSERT_TRUE(loop.runUntil([&] { return settled.isReady(); }));
  auto completed = storage::LocalRepo::getDownloadedStatus();
  ASSERT_TRUE(loop.runUntil([&] { return completed.isReady(); }));
  EXPECT_EQ(completed.get(), Strings{id});
}

TEST_F(HomeDownloads, ANewerHomeTakesThePortAndGivesItUpWhenItGoes) {
  showHome();
  openDrawer();
  // Opens a second home over the first, which stays mounted below.
  tester->tap(byKey(key("drawer-Home")));
  tester->pumpAndSettle();
  auto newer = PortNameRegistry::lookupPortByName(downloaderPortName);
  ASSERT_TRUE(newer);
  // Closes the newer home, which held the name.
  tester->pageBack();
  tester->pumpAndSettle();
  // The older home is visible again but does not take the name back.
  EXPECT_FALSE(PortNameRegistry::lookupPortByName(downloaderPortName));
  // With no one holding the name, the downloader's messages are dropped.
  report("x", DownloadTaskStatus::running, 50);
  // The full delay passes, so an empty log means that no follow-up was scheduled and not that it
  // is still waiting.
  tester->pump(DownloadPortBinding::followUpDelay);
  EXPECT_TRUE(lists->log.empty());
}

}  // namespace
}  // namespace app::testing
