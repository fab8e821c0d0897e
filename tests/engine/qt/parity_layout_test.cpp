// The parity rows of page layout: bars and the pages under them, nested as screens nest them.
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

std::vector<ParityRow> layoutRows() { return {appBarBottom()}; }

}  // namespace

INSTANTIATE_TEST_SUITE_P(Layout, Parity, ::testing::ValuesIn(layoutRows()), parityRowName);

}  // namespace engine::parity
