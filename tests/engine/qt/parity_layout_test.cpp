// The parity rows of page layout: bars and the pages under them, nested as screens nest them.
#include <map>
#include <set>

#include "engine/qt/qt_style.h"
#include "engine/widgets/scroll_view.h"
#include "engine/widgets/widgets.h"
#include "tests/engine/qt/parity_fixture.h"

namespace engine::parity {
namespace {

const Key kOuterStrip = ValueKey<std::string>("outer-strip"), kInnerStrip = ValueKey<std::string>("inner-strip");
const Key kCard = ValueKey<std::string>("card");

std::vector<Tab> labels(std::initializer_list<const char*> texts) {
  std::vector<Tab> tabs;
  for (const char* text : texts) tabs.push_back({.text = text});
  return tabs;
}

// A page of tabs whose first page is itself a plain page: a bar with no toolbar and a strip
// aligned to the start as its bottom, over a list of cards.
ViewRef tabsInATabPage(TabController& outer, TabController& inner) {
  Views cards;
  cards.push_back(SizedBox({.key = kCard, .height = 120, .child = Container({.color = 0xFF1E88E5})}));
  for (int i = 0; i < 3; ++i) cards.push_back(SizedBox({.height = 120, .child = Container({.color = 0xFF43A047})}));
  auto innerPage = Scaffold({.appBar = AppBar({.automaticallyImplyLeading = false,
                                               .elevation = 0,
                                               .toolbarHeight = 0,
                                               .bottom = Align({.alignment = Alignments::centerLeft,
                                                                .child = TabBar({.key = kInnerStrip,
                                                                                 .controller = &inner,
                                                                                 .tabs = labels({"Live", "Previous"}),
                                                                                 .isScrollable = true})})}),
                             .body = TabBarView({.controller = &inner,
                                                 .children = {ListView(std::move(cards)), SizedBox()}})});
  return Column({.crossAxisAlignment = CrossAxisAlignment::stretch,
                 .children = {SizedBox({.height = 80}),
                              TabBar({.key = kOuterStrip, .controller = &outer, .tabs = labels({"Recorded", "Live", "Tests"})}),
                              Expanded({.child = TabBarView({.controller = &outer, .children = {innerPage, SizedBox(), SizedBox()}})})}});
}

// A bar's bottom takes its own height, not the page's: the strip sits at the top of its page and
// the body fills the rest.
ParityRow appBarBottom() {
  return {"AppBar_bottom", [](ParityWindow& window) {
            TabController outer(3, 0), inner(2, 0);
            window.show(tabsInATabPage(outer, inner));
            const QRect outerStrip = window.rectOf(find::byKey(kOuterStrip));
            const QRect innerStrip = window.rectOf(find::byKey(kInnerStrip));
            const QRect card = window.rectOf(find::byKey(kCard));
            EXPECT_NEAR(innerStrip.top(), outerStrip.bottom() + 1, 1) << "the inner strip is right under the outer one";
            EXPECT_LT(innerStrip.height(), 60);
            EXPECT_NEAR(card.top(), innerStrip.bottom() + 1, 1) << "the first card is right under the inner strip";
            EXPECT_TRUE(window.controller().rect().contains(card));
            EXPECT_EQ(window.grab().pixelColor(card.center()), qcolor(0xFF1E88E5));
          }};
}

// A lazy list of rows much taller than a list tile, scrolled to its end: the rows drawn run on
// from the top of the viewport to its bottom, with no band above the first and no gaps between.
ParityRow tallRowsScrolledToTheEnd() {
  return {"ListView_tall_rows_at_the_end", [](ParityWindow& window) {
            constexpr int kRows = 23;
            constexpr double kRowHeight = 150;
            const Color colors[] = {0xFF1E88E5, 0xFF43A047, 0xFFE53935};
            ScrollController scroll;
            window.show(ListView::builder(
                kRows,
                [&](BuildContext&, int i) -> ViewRef {
                  return SizedBox({.key = ValueKey<int>(i), .height = kRowHeight, .child = Container({.color = colors[i % 3]})});
                },
                {.controller = &scroll}));
            // Each jump lands on the end as far as it is measured; the end moves as rows come in.
            for (int i = 0; i < 10 && scroll.offset() < kRows * kRowHeight - 700; ++i) {
              scroll.jumpTo(1e6);
              window.frame();
              window.frame();
            }
            ASSERT_NEAR(scroll.offset(), kRows * kRowHeight - 700, 1) << "the end is where the measured rows put it";
            auto& list = dynamic_cast<ScrollViewElement&>(window.element(find::byType<ListView>()));
            std::map<int, QRect> rows;
            std::set<const Element*> shown;
            list.visitShownChildren([&](Element& item) { shown.insert(&item); });
            list.visitItems([&](int index, Element& item) {
              if (shown.count(&item)) rows[index] = window.rectOf(find::byKey(ValueKey<int>(index)));
            });
            ASSERT_TRUE(rows.count(kRows - 1)) << "the last row is built";
            const QRect viewport = window.rectOf(find::byType<ListView>());
            EXPECT_EQ(rows[kRows - 1].bottom(), viewport.bottom()) << "the last row ends at the viewport's end";
            for (auto it = rows.begin(); std::next(it) != rows.end(); ++it)
              EXPECT_EQ(std::next(it)->second.top(), it->second.bottom() + 1) << "row " << std::next(it)->first << " follows row " << it->first;
            const QImage image = window.grab();
            for (int y = viewport.top(); y < viewport.bottom(); y += 25) {
              const int index = static_cast<int>((y - viewport.top() + scroll.offset()) / kRowHeight);
              EXPECT_EQ(image.pixelColor(viewport.center().x(), y), qcolor(colors[index % 3])) << "row " << index << " is drawn at y " << y;
            }
          }};
}

// One child scrolling sideways is as tall as it is (a row of chips) within the height it is
// given, and no shorter than the height it must take.
ParityRow sidewaysScrollerHeight() {
  return {"SingleChildScrollView_sideways_height", [](ParityWindow& window) {
            const Key scroller = ValueKey<std::string>("scroller"), below = ValueKey<std::string>("below");
            auto chips = [] {
              Views row;
              for (int i = 0; i < 8; ++i) row.push_back(SizedBox({.width = 80, .height = 30, .child = Container({.color = 0xFF43A047})}));
              return Row({.children = std::move(row)});
            };
            struct Case {
              const char* name;
              std::optional<double> given;  // the height the scroller must take, if any
              int expected;
            };
            for (const Case& row : {Case{"in a column", std::nullopt, 30}, Case{"held taller", 100.0, 100}}) {
              ViewRef sideways = SingleChildScrollView(chips(), {.key = scroller, .scrollDirection = Axis::horizontal});
              if (row.given) sideways = SizedBox({.height = row.given, .child = sideways});
              window.show(Column({.crossAxisAlignment = CrossAxisAlignment::start,
                                  .children = {sideways, SizedBox({.key = below, .height = 50, .child = Container({.color = 0xFF1E88E5})})}}));
              EXPECT_EQ(window.rectOf(find::byKey(scroller)).height(), row.expected) << row.name;
              EXPECT_EQ(window.rectOf(find::byKey(below)).top(), row.expected) << row.name << ": what follows comes right after";
            }
          }};
}

// A centred title wider than the room beside the leading control and the actions (the home's
// logo in a narrow window) moves aside and never runs under them.
ParityRow appBarCentredTitle() {
  return {"AppBar_centred_title_keeps_off_the_actions", [](ParityWindow& window) {
            const Key logo = ValueKey<std::string>("logo"), search = ValueKey<std::string>("search");
            auto action = [](std::optional<Key> key) {
              return IconButton({.key = key.value_or(Key{}), .onPressed = [] {}, .child = Icon(Icons::search)});
            };
            window.show(Scaffold({.appBar = AppBar({.leading = action(std::nullopt),
                                                    .title = SizedBox({.key = logo, .width = 230, .height = 50,
                                                                       .child = Container({.color = 0xFF1E88E5})}),
                                                    .actions = {action(search), action(std::nullopt), action(std::nullopt)},
                                                    .centerTitle = true}),
                                  .body = SizedBox()}));
            const QRect title = window.rectOf(find::byKey(logo));
            const QRect firstAction = window.rectOf(find::byKey(search));
            EXPECT_LE(title.right(), firstAction.left()) << "the title ends before the first action";
            EXPECT_GE(title.left(), 56) << "and starts after the leading control";
            EXPECT_EQ(window.grab().pixelColor(firstAction.center() + QPoint(-10, -10)), window.grab().pixelColor(5, 5))
                << "the action sits on the bar, not on the title";
          }};
}

// A scrollable strip of tabs gives each tab its label's width ("My Batches" whole, not "My
// Batche"), side by side from the start; tabs past the window's edge are scrolled into view.
ParityRow scrollableTabs() {
  return {"TabBar_scrollable_tabs_take_their_labels_widths", [](ParityWindow& window) {
            const std::vector<std::string> labels{"All Batches", "My Batches", "Olympiad Foundation", "Recorded Batches", "Tests"};
            for (const bool buttons : {false, true}) {
              TabController controller(static_cast<int>(labels.size()), 0);
              std::vector<Tab> tabs;
              for (const auto& label : labels)
                tabs.push_back({.child = Container({.padding = EdgeInsets::symmetric(16, 0), .child = Text(label, {.style = TextStyle{.fontSize = 16}})})});
              window.show(Align({.alignment = Alignments::topLeft,
                                 .child = TabBar({.key = ValueKey<std::string>(buttons ? "pills" : "plain"),
                                                  .controller = &controller, .tabs = std::move(tabs), .isScrollable = true, .buttons = buttons})}));
              const QFontMetrics metrics(fontFor(TextStyle{.fontSize = 16}, 1));
              int previousRight = -1;
              for (const auto& label : labels) {
                const QRect shown = window.rectOf(find::text(label));
                EXPECT_GE(shown.width(), metrics.horizontalAdvance(QString::fromStdString(label))) << label << " is cut";
                EXPECT_GT(shown.left(), previousRight) << label << " overlaps the tab before it";
                previousRight = shown.right();
              }
              EXPECT_LT(window.rectOf(find::text("All Batches")).left(), 60) << "from the start";
              EXPECT_GT(previousRight, 400) << "together wider than the window";
              // The strip scrolls: a sideways drag brings the last tab in.
              auto* scroll = dynamic_cast<ScrollViewElement*>(&window.element(find::byType<SingleChildScrollView>()));
              ASSERT_NE(scroll, nullptr) << "the strip sits in a sideways scroll view";
              scroll->controller().jumpTo(1e6);
              window.frame();
              EXPECT_LE(window.rectOf(find::text("Tests")).right(), 400) << "scrolled to its end, the last tab shows";
            }
          }};
}

std::vector<ParityRow> layoutRows() {
  return {appBarBottom(), tallRowsScrolledToTheEnd(), sidewaysScrollerHeight(), appBarCentredTitle(), scrollableTabs()};
}

}  // namespace

INSTANTIATE_TEST_SUITE_P(Layout, Parity, ::testing::ValuesIn(layoutRows()), parityRowName);

}  // namespace engine::parity
