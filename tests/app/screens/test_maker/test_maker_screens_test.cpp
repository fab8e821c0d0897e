/*
 * Drives the series list and the sections list of the test maker and checks what is drawn, what
 * the next screen receives and which requests reach the devserver. Home tests start from a loaded
 * list; sections tests open the screen with series ids of their own, in a window low enough to
 * scroll. Paging is followed through the "start" values the server logged. Faults are set on the
 * server before the action that should meet them and stay until replaced or cleared, so their
 * order relative to open() and to scrolling matters.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/ui/state_views.h"
#include "engine/widgets/widgets.h"
#include "tests/app/screens/test_maker/test_maker_fixture.h"

namespace app::testing {
namespace {

using devserver::FaultKind;
using engine::find::byType;
using engine::find::text;

// The sample's seven series, ids in the order served: 12, 7, 21, 22, 23, 24, 25.
class TestMakerHomeScreenTest : public TestMakerFixture {
 protected:
  void SetUp() override {
    TestMakerFixture::SetUp();
    open(std::make_shared<TestMakerHomeScreen>());
    // A fatal failure in SetUp keeps the test body from running, so the tests below can count on
    // loaded rows.
    ASSERT_TRUE(waitFor(text("Banking Prelims Practice"))) << tester->dumpTree();
  }
  // Flips the checkbox, so a second call for the same id unticks it. The card is scrolled into
  // view first, as a tap needs it on screen, and the single pump leaves a message that the tap
  // raised still showing.
  void tickSeries(const std::string& id) {
    tester->scrollUntilVisible(keyed("test-maker-series-" + id));
    tester->tap(tick("test-maker-series-" + id));
    tester->pump();
  }
  void search(const std::string& typed) {
    // The toggle also closes the box, so it is tapped only when the field is absent. The 500 ms
    // pumped after typing cover the pause that the filter waits for.
    if (!tester->exists(keyed("test-maker-search"))) {
      tester->tap(keyed("test-maker-search-toggle"));
      tester->pumpAndSettle();
    }
    tester->enterText(keyed("test-maker-search"), typed);
    tester->pump(std::chrono::milliseconds(500));
    tester->pumpAndSettle();
  }
};

TEST_F(TestMakerHomeScreenTest, AtMostFiveSeriesAreTickedAndConfirmSendsTheirIdsInTickingOrder) {
  EXPECT_TRUE(tester->exists(text("Test Series")));
  EXPECT_TRUE(tester->exists(text("You can select upto 5 options")));
  EXPECT_TRUE(tester->exists(text("Select test series:")));
  EXPECT_TRUE(tester->exists(chip(0)));
  // Taken before the tap, so the comparison holds whatever number of routes the application starts
  // with.
  const std::size_t before = routeCount();
  tester->tap(text("Confirm"));
  tester->pumpAndSettle();
  EXPECT_EQ(routeCount(), before) << "nothing selected: nothing happens";
  EXPECT_FALSE(tester->exists(byType<engine::SnackBar>())) << "and no message";

  // The ids are ticked out of the served order, so that the ticking order can be told from the
  // list order at the end.
  for (const char* id : {"22", "7", "21", "23", "24"}) tickSeries(id);
  EXPECT_TRUE(tester->exists(chip(5)));
  // A sixth tick is refused: the message comes, the chip stays at 5 and the box of 25 stays empty.
  tickSeries("25");
  EXPECT_TRUE(shows("You can select maximum 5 options only."));
  EXPECT_TRUE(tester->exists(chip(5)));
  EXPECT_FALSE(dynamic_cast<const engine::Checkbox&>(tester->element(tick("test-maker-series-25")).view()).value);
  // Of 22, 7, 21, 23, 24 this leaves 22 and 7; ticking 12 then appends it, giving "22,7,12". The
  // served order would have given "12,7,22".
  for (const char* id : {"21", "23", "24"}) tickSeries(id);  // unticked
  EXPECT_TRUE(tester->exists(chip(2)));
  tickSeries("12");

  tester->tap(text("Confirm"));
  tester->pumpAndSettle();
  ASSERT_TRUE(tester->exists(byType<TestMakerSectionsScreen>()));
  EXPECT_EQ(shownView<TestMakerSectionsScreen>().testSeriesId, "22,7,12");
}

TEST_F(TestMakerHomeScreenTest, TheSearchFiltersByNameAfterAPauseAndClosingShowsAllAgain) {
  tickSeries("12");
  tester->tap(keyed("test-maker-search-toggle"));
  tester->pumpAndSettle();
  // Spaces around the words and capital letters do not matter: this still finds "Reasoning Drill".
  tester->enterText(keyed("test-maker-search"), "  REASONING ");
  // 400 ms is short of the pause; the 100 ms pumped below bring it to 500 and the filter applies.
  tester->pump(std::chrono::milliseconds(400));
  EXPECT_TRUE(tester->exists(text("Banking Prelims Practice"))) << "not yet: the search waits for a pause";
  tester->pump(std::chrono::milliseconds(100));
  tester->pumpAndSettle();
  EXPECT_TRUE(tester->exists(text("Reasoning Drill")));
  EXPECT_FALSE(tester->exists(text("Banking Prelims Practice")));

  // The box is still open from above, so search() goes straight to typing.
  search("history");
  EXPECT_TRUE(tester->exists(text("No results found.")));
  EXPECT_TRUE(tester->exists(chip(1))) << "the hidden selected series still counts";
  tester->tap(text("Confirm"));
  tester->pumpAndSettle();
  EXPECT_EQ(shownView<TestMakerSectionsScreen>().testSeriesId, "12") << "a hidden series is still sent";
  // Returns to the home screen with its search box still open, which is why the next tap on the
  // toggle closes it.
  tester->pageBack();
  tester->pumpAndSettle();

  tester->tap(keyed("test-maker-search-toggle"));  // close: the text goes and every row is back at once
  // A single pump with no time passing: the rows return without the pause that typing has.
  tester->pump();
  EXPECT_TRUE(tester->exists(text("Banking Prelims Practice")));
  tester->pumpAndSettle();
  EXPECT_FALSE(tester->exists(keyed("test-maker-search")));
  EXPECT_TRUE(tester->exists(chip(1)));
}

TEST_F(TestMakerHomeScreenTest, TheSheetFollowsTheSelectionAndClosesItselfOnceEmptied) {
  tester->tap(chip(0));
  tester->pumpAndSettle();
  EXPECT_FALSE(tester->exists(text("    Selected :"))) << "nothing selected: no sheet";
  tickSeries("12");
  tickSeries("7");
  tester->tap(chip(2));
  tester->pumpAndSettle();
  ASSERT_TRUE(tester->exists(text("    Selected :")));
  // Matched by tooltip because other icon buttons may be on screen, and evaluated afresh at each
  // use, so the same finder counts 2 and then 1.
  const auto removeIcons = engine::find::byPredicate("remove", [](const engine::Element& e) {
    auto* button = dynamic_cast<const engine::IconButton*>(&e.view());
    return button && button->tooltip == "Remove";
  });
  EXPECT_EQ(tester->count(removeIcons), 2u);
  // The first card is series 12, the first one ticked, as the check of its checkbox below
  // confirms.
  tester->tap(removeIcons.first());
  tester->pump();
  EXPECT_EQ(tester->count(removeIcons), 1u);
  EXPECT_FALSE(dynamic_cast<const engine::Checkbox&>(tester->element(tick("test-maker-series-12")).view()).value)
      << "the list's checkbox follows the sheet";
  tester->tap(removeIcons);
  // The emptied sheet stays for more than 100 ms; 60 ms more and settling then see it gone, while
  // the home screen beneath stays.
  tester->pump(std::chrono::milliseconds(100));
  EXPECT_TRUE(tester->exists(text("    Selected :"))) << "still open 100 ms later";
  tester->pump(std::chrono::milliseconds(60));
  tester->pumpAndSettle();
  EXPECT_FALSE(tester->exists(text("    Selected :")));
  EXPECT_TRUE(tester->exists(chip(0)));
  EXPECT_TRUE(tester->exists(byType<TestMakerHomeScreen>()));
}

TEST_F(TestMakerFixture, TheSeriesListShowsOfflineOrNoDataAndLoadsOnEveryVisit) {
  const std::string path = "/api/Test_maker/get_test_series";
  // Set before open(), because the screen asks for its list as soon as it is shown.
  server.faults().set(path, {FaultKind::Envelope, 500, "Down"});
  open(std::make_shared<TestMakerHomeScreen>());
  ASSERT_TRUE(waitFor(byType<Offline>()));
  EXPECT_TRUE(tester->exists(text("Confirm")));
  // Replaces the fault above: now the request succeeds with nothing in it, which gives NoData
  // instead of Offline.
  server.faults().set(path, {FaultKind::EmptyList, 200});
  open(std::make_shared<TestMakerHomeScreen>());
  ASSERT_TRUE(waitFor(byType<NoData>()));
  EXPECT_EQ(shownView<NoData>().message, "No test series found!");
  EXPECT_EQ(requestsTo("Test_maker/get_test_series"), 2u) << "asked on every visit";
}

class TestMakerSectionsScreenTest : public TestMakerFixture {
 protected:
  static constexpr const char* kPath = "/api/Test_maker/test_section";
  // A window that a page of ten rows overfills, so that the list scrolls.
  void openFor(const std::string& ids) {
    open(std::make_shared<TestMakerSectionsScreen>(ids), {400, 400});
    ASSERT_TRUE(waitFor(keyed("test-maker-sections-list"))) << tester->dumpTree();
  }
  void tickSection(const std::string& id) {
    tester->scrollUntilVisible(keyed("test-maker-section-" + id));
    tester->tap(tick("test-maker-section-" + id));
    tester->pump();
  }
  // The "start" of each sections request in the order received, as text; it shows both how many
  // pages were asked for and from which row.
  std::vector<std::string> startsAsked() const {
    std::vector<std::string> starts;
    for (const auto& request : server.requestsTo(kPath)) starts.push_back(request.at("start"));
    return starts;
  }
};

TEST_F(TestMakerSectionsScreenTest, ScrollingToTheEndAsksForTheNextPageUntilAnEmptyOne) {
  openFor("21");  // ten sections: one full page
  EXPECT_TRUE(tester->exists(text("Select test sections:")));
  EXPECT_TRUE(tester->exists(text("Test Series")));
  EXPECT_EQ(startsAsked(), (std::vector<std::string>{"0"}));
  EXPECT_EQ(server.requestsTo(kPath).back().at("test_series_id"), "21");
  // A full page does not tell whether more follows, so the end of the list asks from row 10 and
  // gets an empty page back.
  tester->scrollToEnd();
  ASSERT_TRUE(tester->pumpUntil([&] { return startsAsked().size() == 2; })) << "the end asks for the next page";
  EXPECT_EQ(startsAsked(), (std::vector<std::string>{"0", "10"}));
  ASSERT_TRUE(tester->pumpUntil([&] { return !tester->exists(byType<engine::CircularProgressIndicator>()); })) << "the empty page came";
  settle();
  // Moves away from the end first, so that the next scroll really arrives there again and would
  // ask if paging were still on.
  tester->drag(keyed("test-maker-sections-list"), {0, 300});
  tester->scrollToEnd();
  settle();
  EXPECT_EQ(requestsTo("Test_maker/test_section"), 2u) << "an empty page ends the paging";
  EXPECT_GT(tester->count(byType<TestMakerSectionsCard>()), 0u);
}

TEST_F(TestMakerSectionsScreenTest, APageOnItsWayShowsALoadingRowAndHoldsFurtherRequestsBack) {
  openFor("12");  // thirteen sections
  // The next page is held at the server until the test lets it fail.
  server.faults().set(kPath, {FaultKind::Slow});
  // One request so far, for the first page. The later counts are relative to it: asked + 1 is the
  // held page, asked + 2 the repeat.
  const std::size_t asked = requestsTo("Test_maker/test_section");
  tester->scrollToEnd();
  tester->pump();
  EXPECT_EQ(requestsTo("Test_maker/test_section"), asked + 1);
  EXPECT_TRUE(tester->exists(engine::descendantOf(keyed("test-maker-sections-list"), byType<engine::CircularProgressIndicator>())));
  // Sections 501 to 510 fill the first page, so 510 is its last row; 511 to 513 come with the
  // second.
  EXPECT_TRUE(tester->exists(keyed("test-maker-section-510")));
  tester->drag(keyed("test-maker-sections-list"), {0, 200});
  tester->scrollToEnd();
  tester->pump();
  EXPECT_EQ(requestsTo("Test_maker/test_section"), asked + 1) << "nothing more while the page loads";
  // The page that failed: the rows stay and the next scroll to the end asks again.
  server.faults().set(kPath, {FaultKind::Envelope, 500, "Down"});
  ASSERT_TRUE(tester->pumpUntil([&] { return !tester->exists(byType<engine::CircularProgressIndicator>()); }));
  // Cleared before the next scroll, so that the repeated request succeeds.
  server.faults().clear(kPath);
  settle();
  EXPECT_TRUE(tester->exists(keyed("test-maker-section-510")));
  tester->drag(keyed("test-maker-sections-list"), {0, 200});
  tester->jumpToEnd();
  EXPECT_EQ(requestsTo("Test_maker/test_section"), asked + 2);
  ASSERT_TRUE(tester->pumpUntil([&] { return startsAsked().size() == 3; }));
  // The failed page added no rows, so the next start is still 10 and no section is skipped.
  EXPECT_EQ(startsAsked(), (std::vector<std::string>{"0", "10", "10"})) << "the same page again";
  // The server has answered; its rows come (below the end of the list) once the app has read
  // the answer: the loading row may not even be drawn yet.
  ASSERT_TRUE(tester->pumpUntil([&] { return tester->exists(keyed("test-maker-section-511").includingOffstage()); }));
  tester->scrollUntilVisible(keyed("test-maker-section-513"));
  ASSERT_TRUE(tester->pumpUntil([&] { return !tester->exists(byType<engine::CircularProgressIndicator>()); })) << "the last page came";
}

TEST_F(TestMakerSectionsScreenTest, ConfirmNeedsASectionAndKeepsTheTickingOrder) {
  openFor("12,7");
  tester->tap(text("Confirm"));
  EXPECT_TRUE(shows("Please select atleast one section to continue."));
  EXPECT_TRUE(tester->exists(byType<TestMakerSectionsScreen>()));
  // The sections' search box opens and takes text, but every gathered section stays listed.
  tester->tap(keyed("test-maker-search-toggle"));
  tester->pumpAndSettle();
  tester->enterText(keyed("test-maker-search"), "Coding");
  tester->pump(std::chrono::milliseconds(500));
  tester->pumpAndSettle();
  EXPECT_TRUE(tester->exists(keyed("test-maker-section-501"))) << "Number Series, though the search names another";
  tester->tap(keyed("test-maker-search-toggle"));
  tester->pumpAndSettle();
  EXPECT_FALSE(tester->exists(keyed("test-maker-search")));
  // Ticked as 503, 501, 502, which differs from the ascending ids, so the order received by the
  // configuration screen proves that ticking decides it.
  tickSection("503");
  tickSection("501");
  tickSection("502");
  EXPECT_TRUE(tester->exists(chip(3)));
  tester->tap(chip(3));
  tester->pumpAndSettle();
  EXPECT_TRUE(tester->exists(text("    Selected sections:")));
  // The sheet covers the screen, so it is dismissed by a tap outside it before Confirm can be
  // reached.
  tester->tapBarrier();
  tester->pumpAndSettle();
  tester->tap(text("Confirm"));
  tester->pumpAndSettle();
  const auto& configuration = shownView<TestMakerConfigurationInputScreen>();
  std::vector<std::string> ids;
  for (const auto& section : configuration.sections) ids.push_back(section.sectionId);
  EXPECT_EQ(ids, (std::vector<std::string>{"503", "501", "502"}));
  // The series ids given to this screen are handed on unchanged, next to the chosen sections.
  EXPECT_EQ(configuration.testSeriesId, "12,7");
}

TEST_F(TestMakerSectionsScreenTest, AFailedFirstPageIsOfflineAndNoSectionsIsNoData) {
  server.faults().set(kPath, {FaultKind::Envelope, 500, "Down"});
  open(std::make_shared<TestMakerSectionsScreen>("12"));
  ASSERT_TRUE(waitFor(byType<Offline>()));
  server.faults().clear(kPath);
  // No fault is set now: the devserver simply has no sections for this id, and the empty first
  // page reads as NoData with the same wording as the series list.
  open(std::make_shared<TestMakerSectionsScreen>("404"));
  ASSERT_TRUE(waitFor(byType<NoData>()));
  EXPECT_EQ(shownView<NoData>().message, "No test series found!");
}

}  // namespace
}  // namespace app::testing
