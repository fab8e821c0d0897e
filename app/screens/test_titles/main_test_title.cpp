/*
 * Loads the tests of one series through TestTitleBloc and lays them out by kind. Each load sends
 * LoadTestTitle, and the answer comes back as a bloc state that draw turns into a page.
 * testTitleTabs decides which kinds appear: none gives the objective list, one gives its page
 * alone, more give a TabLayout. Coming back from a page above runs the same load again.
 */
#include "app/screens/test_titles/main_test_title.h"

#include <nlohmann/json.hpp>

#include "app/blocs/test_title/test_title_bloc.h"
#include "app/helpers/test_series_rules.h"
#include "app/screens/telegram/telegram.h"
#include "app/screens/subjective_test/test_subjective.h"
#include "app/screens/test_titles/on_route_return.h"
#include "app/screens/test_titles/test_pdf.h"
#include "app/screens/test_titles/test_title.h"
#include "app/screens/test_titles/test_title_tabs.h"
#include "app/ui/custom_scaffold.h"
#include "app/ui/state_views.h"
#include "app/ui/tab_layout/tab_layout.h"
#include "engine/widgets/widgets.h"

using namespace engine;

namespace app {

using test_series::text;

namespace {

// Longer titles scroll across the bar.
constexpr std::size_t kMarqueeAfter = 55;

class MainTestTitleState final : public State<MainTestTitle> {
 public:
  void initState() override { load(); }
  void didUpdateView(const MainTestTitle&) override { load(); }
  // This can run many times in the state's life; watch subscribes on the first call that finds a
  // route and ignores the rest.
  void didChangeDependencies() override { returns_.watch(context()); }

  ViewRef build(BuildContext&) override {
    return BlocBuilder<TestTitleBloc>([this](BuildContext&, const TestTitleState& state) { return draw(state); });
  }

 private:
  void load() {
    addPostFrameCallback([this] {
      context().read<TestTitleBloc>().add(LoadTestTitle{"-1", text(view().series.id), view().subjectId});
    });
  }

  ViewRef framed(ViewRef body) const { return CustomScaffold({.body = std::move(body), .title = view().seriesTitle}); }

  ViewRef objectiveTests(const models::TestTitleResponseModel& reply) const {
    const auto& v = view();
    return std::make_shared<TestTitle>(v.seriesLogo, v.series, reply.testTitles, v.subjectId, text(v.series.id), v.isTestPass);
  }

  ViewRef pageOf(const TabItem& tab, const models::TestTitleResponseModel& reply) const {
    const auto& v = view();
    switch (tab.kind) {
      case TestTitleTabKind::testTitle:
        return objectiveTests(reply);
      case TestTitleTabKind::testPdf:
        return std::make_shared<TestPdf>(v.seriesLogo, v.series, reply.testPdf);
      case TestTitleTabKind::testSubjective:
        return std::make_shared<TestSubjective>(v.seriesLogo, v.series, reply.testSubjective);
      case TestTitleTabKind::telegram:
        return std::make_shared<Telegram>(text(v.series.id), "3");
    }
    // Reached only by a kind that matches no case; the objective tests stand in, as they do when
    // there are no tabs.
    return objectiveTests(reply);
  }

  ViewRef draw(const TestTitleState& state) {
    const auto* loaded = std::get_if<TestTitleLoaded>(&state);
    // Every state but TestTitleLoaded draws as loading, the one before the first event included.
    if (!loaded) return framed(Loading());
    const auto tabs = testTitleTabs(loaded->response, loaded->testConfig, view().series);
    if (tabs.empty()) return framed(objectiveTests(loaded->response));
    if (tabs.size() == 1) return framed(pageOf(tabs.front(), loaded->response));
    TabLayoutTabs pages;
    for (const auto& tab : tabs) pages.emplace_back(tab.caption, pageOf(tab, loaded->response));
    // A new key when the tabs change: the layout fixes its number of tabs when first shown.
    std::string key;
    // The separator keeps different sets of captions apart: "A", "BC" gives "A|BC|" and "AB", "C"
    // gives "AB|C|", where plain joining would make both "ABC". The same captions in the same
    // order give the same key, so a reload that changes only the tests keeps the layout.
    for (const auto& tab : tabs) key += tab.caption + "|";
    auto layout = std::make_shared<TabLayout>(TabLayoutOptions{.title = view().seriesTitle,
                                                               .tabs = std::move(pages),
                                                               .useNestedScroll = true,
                                                               .marqueeTitle = view().seriesTitle.size() > kMarqueeAfter});
    layout->key = ValueKey<std::string>(key);
    return layout;
  }

  // Passes through guarded because the observer calls it from outside this state's own methods.
  OnRouteReturn returns_{guarded([this] { load(); })};
};

}  // namespace

std::unique_ptr<StateBase> MainTestTitle::createState() const { return std::make_unique<MainTestTitleState>(); }

}  // namespace app
