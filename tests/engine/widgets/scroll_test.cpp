/*
 * Scrolls lists and tab pages and checks what is built, what is disposed and what is loaded on the
 * way. Probe and KeptPage count their life-cycle events in a log held outside the tree, so a state
 * can be followed after it has left the screen. A probe shows its name, a colon and a number,
 * hence texts such as "row 50:0". After a jump or a change of tab a pump has to run before the
 * tree is read.
 */
#include <gtest/gtest.h>

#include "../testing/samples/paged_list_screen.h"
#include "engine/testing/view_tester.h"
#include "engine/views/provider.h"
#include "engine/widgets/widgets.h"
#include "../views/probe.h"

using namespace engine;

namespace {

// Counts the tiles in the cache extent too, which a plain find would leave out as they are not on
// screen.
int builtTiles(ViewTester& tester) { return static_cast<int>(tester.count(find::byType<ListTile>().includingOffstage())); }

TEST(ScrollTest, AListBuildsWhatFitsPlusTheCacheExtentAndDisposesWhatScrollsAway) {
  ViewTester tester;  // 400 x 800
  ScrollController controller;
  probe::Log log;
  tester.pumpView(ListView::builder(
      1000, [&](BuildContext&, int i) -> ViewRef { return ListTile({.title = probe::Probe("row " + std::to_string(i), &log)}); },
      {.controller = &controller, .cacheExtent = 200}, 100.0));
  EXPECT_EQ(builtTiles(tester), 10) << "800 px of rows plus 200 px of cache";
  EXPECT_EQ(tester.visibleTexts().size(), 8u);
  EXPECT_EQ(controller.position().maxScrollExtent, 1000 * 100.0 - 800);

  controller.jumpTo(5000);
  tester.pump();
  EXPECT_EQ(tester.visibleTexts().front(), "row 50:0");
  // Rows 50 to 57 fill the window, and now there are two cached rows on each side: 8 + 2 + 2 = 12.
  // At the top of the list nothing came before row 0, so there were ten.
  EXPECT_EQ(builtTiles(tester), 12);
  // Rows 0 to 9 all lie outside the new range of 48 to 59, so each of the first ten was disposed.
  EXPECT_EQ(log.disposes, 10);
}

class KeptPage : public StatefulView {
 public:
  KeptPage(std::string name, probe::Log* log) : name(std::move(name)), log(log) {}
  std::string name;
  probe::Log* log;
  std::unique_ptr<StateBase> createState() const override;
};

class KeptPageState : public State<KeptPage> {
 public:
  void initState() override { ++view().log->inits; }
  void dispose() override { ++view().log->disposes; }
  // This is what lets the state outlive its page's time off screen. The "notes" probe in the test
  // below is disposed when its page is swiped away.
  bool wantKeepAlive() const override { return true; }
  ViewRef build(BuildContext&) override { return Text(view().name); }
};

// Defined down here because make_unique needs the complete KeptPageState.
std::unique_ptr<StateBase> KeptPage::createState() const { return std::make_unique<KeptPageState>(); }

TEST(ScrollTest, TabsSwitchPagesAndKeepAlivePagesKeepTheirState) {
  ViewTester tester;
  // The bar and the pages share this controller, so a tap on a tab, a swipe on a page and
  // animateTo all change the same index.
  TabController tabs(3);
  probe::Log log, kept;
  tester.pumpView(Column({.children = {
                              TabBar({.controller = &tabs, .tabs = {{.text = "Videos"}, {.text = "Notes"}, {.text = "Tests"}}}),
                              Expanded({.child = TabBarView({.controller = &tabs,
                                                             .children = {KeptPage("videos", &kept), probe::Probe("notes", &log),
                                                                          Text("tests")}})}),
                          }}));
  EXPECT_TRUE(tester.exists(find::text("videos")));

  tester.tap(find::text("Notes"));
  tester.pump();
  EXPECT_EQ(tabs.index(), 1);
  EXPECT_TRUE(tester.exists(find::text("notes:0")));
  // The kept page is still alive here, but a plain find passes over what is off screen.
  EXPECT_FALSE(tester.exists(find::textContaining("videos")));

  tester.drag(find::text("notes:0"), {-300, 0});
  tester.pump();
  EXPECT_EQ(tabs.index(), 2) << "a swipe moves to the next tab";
  EXPECT_EQ(log.disposes, 1);

  tabs.animateTo(0);
  tester.pump();
  EXPECT_TRUE(tester.exists(find::text("videos")));
  EXPECT_EQ(kept.inits, 1) << "the kept page's state lived on off screen";
  EXPECT_EQ(kept.disposes, 0);
}

TEST(ScrollTest, ThePagedListLoadsPagesAsItsEndIsReached) {
  ViewTester tester;
  samples::ItemRepository repository(50);
  tester.pumpView(RepositoryProvider<samples::ItemRepository>::value(
      repository, BlocProvider<samples::PagedListBloc>({.create = [](BuildContext& context) {
                                                          return std::make_shared<samples::PagedListBloc>(
                                                              context.read<samples::ItemRepository>());
                                                        },
                                                        .child = samples::PagedListPage()})));
  // The spinner stands until the first page of items arrives, which the 500 ms below allow for.
  EXPECT_TRUE(tester.exists(find::byType<CircularProgressIndicator>()));
  tester.pump(std::chrono::milliseconds(500));
  tester.pump();
  EXPECT_EQ(tester.visibleTexts().at(1), "Item 0");

  tester.scrollToEnd(std::nullopt, std::chrono::milliseconds(500));
  auto texts = tester.visibleTexts();
  EXPECT_EQ(texts.back(), "Item 49");
  // Fifty items took three requests in all, and with the last item shown no loading row is left.
  EXPECT_EQ(repository.requests(), 3);
  EXPECT_FALSE(tester.exists(find::text("Loading more…")));
}

}  // namespace
