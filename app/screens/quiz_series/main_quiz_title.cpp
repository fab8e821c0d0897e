/*
 * Loads the tests of one series and subject and lays them out as tabs by kind. The load is
 * requested once when the state starts, on a bloc this screen owns, and the builder turns that
 * bloc's state into a tabbed page, an error message or a loading view. The tabs depend on which
 * lists in the reply have entries.
 */
#include <nlohmann/json.hpp>

#include "app/blocs/test_title/test_title_bloc.h"
#include "app/helpers/test_series_rules.h"
#include "app/screens/quiz_series/quiz_series.h"
#include "app/screens/subjective_test/test_subjective.h"
#include "app/screens/test_titles/test_pdf.h"
#include "app/screens/test_titles/test_title.h"
#include "app/ui/custom_scaffold.h"
#include "app/ui/state_views.h"
#include "app/ui/tab_layout/tab_layout.h"
#include "engine/widgets/widgets.h"

using namespace engine;

namespace app {

using test_series::text;

namespace {

// The builder is handed this bloc explicitly, so it listens to the same one that got the load
// request.
class MainQuizTitleState final : public State<MainQuizTitle> {
 public:
  // The screen's own bloc: the tests shown are this series' whatever other screens load.
  void initState() override { bloc_->add(LoadTestTitle{"-1", text(view().series.id), view().subjectId}); }

  ViewRef build(BuildContext&) override {
    return BlocBuilder<TestTitleBloc>(
        [this](BuildContext&, const TestTitleState& state) -> ViewRef {
          if (const auto* loaded = std::get_if<TestTitleLoaded>(&state)) return _populateTabs(loaded->response);
          if (const auto* error = std::get_if<TestTitleError>(&state))
            return CustomScaffold({.body = Center({.child = Text(error->message)}), .title = view().title});
          // Every state other than loaded or failed counts as still loading, including the one
          // before the request is handled.
          return CustomScaffold({.body = Loading(), .title = view().title});
        },
        {.bloc = bloc_.get()});
  }

 private:
  ViewRef testTitles(const models::TestTitleResponseModel& reply) const {
    const auto& page = view();
    return std::make_shared<TestTitle>(page.logo, page.series, reply.testTitles, page.subjectId, text(page.series.id), false);
  }

  // Adds a tab only for a list with entries, in a fixed order, so a reply with PDF tests alone
  // opens straight on "Test Pdf".
  ViewRef _populateTabs(const models::TestTitleResponseModel& reply) {
    const auto& page = view();
    TabLayoutTabs tabs;
    if (!reply.testTitles.empty()) tabs.emplace_back("Test Title", testTitles(reply));
    if (!reply.testPdf.empty()) tabs.emplace_back("Test Pdf", std::make_shared<TestPdf>(page.logo, page.series, reply.testPdf));
    if (!reply.testSubjective.empty())
      tabs.emplace_back("Test Subjective", std::make_shared<TestSubjective>(page.logo, page.series, reply.testSubjective));
    // With nothing to show there is no tab layout; the empty test list becomes the body, and the
    // scaffold shows the title itself.
    if (tabs.empty()) return CustomScaffold({.body = testTitles(reply), .title = page.title});
    // Counted before `tabs` is moved into the layout. The count goes into the key, so two tabs
    // give "quiz-title-tabs-2" and a reply with a different number of tabs gets a fresh layout
    // instead of one holding an index for the old set.
    const auto count = tabs.size();
    auto layout = TabLayout({.title = page.title, .tabs = std::move(tabs), .initialIndex = 0, .useNestedScroll = true});
    layout.key = ValueKey<std::string>("quiz-title-tabs-" + std::to_string(count));
    // The layout already has the title, so the scaffold's own bar is off.
    return CustomScaffold({.body = std::move(layout), .showAppBar = false});
  }

  std::shared_ptr<TestTitleBloc> bloc_ = std::make_shared<TestTitleBloc>(NetworkHelper());
};

}  // namespace

std::unique_ptr<StateBase> MainQuizTitle::createState() const { return std::make_unique<MainQuizTitleState>(); }

}  // namespace app
