/*
 * Lists the test series of an exam or a search on the test-pass service, and the tests already
 * attempted there. The series state loads when its view is created or replaced, and redraws for
 * the list states of the bloc while the opener is told of every state. Opening a series points the
 * app-wide base URL at the service, and popping the screen restores it. Cached topics are
 * unsubscribed when the series screen starts, and the topics gathered from the listed series are
 * subscribed to when it is disposed. The attempts screen keeps the service's base URL from its
 * start to its disposal.
 */
#include <nlohmann/json.hpp>

#include "app/blocs/test_series/test_series_bloc.h"
#include "app/helpers/notification_helper.h"
#include "app/helpers/style_helper.h"
#include "app/helpers/test_series_rules.h"
#include "app/main.h"
#include "app/models/tests/test_title_data.h"
#include "app/screens/catalogue/course_rules.h"
#include "app/screens/test_pass/test_pass_screen.h"
#include "app/screens/test_titles/test_title_card.h"
#include "app/screens/test_series/open_test_series.h"
#include "app/storage/local_repo.h"
#include "app/storage/store_keys.h"
#include "app/ui/custom_scaffold.h"
#include "app/ui/state_views.h"
#include "engine/nav/navigator.h"
#include "engine/nav/will_pop_scope.h"
#include "engine/views/bloc_builder.h"
#include "engine/widgets/widgets.h"

using namespace engine;

namespace app {

namespace {

using storage::keys::kAllTestsSlugsList;

// Used as the rebuild filter: on any other state the cards already drawn stay as they are, so
// opening a series does not blank the list.
bool isListState(const TestSeriesState& state) {
  return std::holds_alternative<AllTestSeriesLoaded>(state) || std::holds_alternative<AllTestSeriesNoData>(state);
}

class CategorywiseTestsState final : public State<TestPassCategorywiseTests> {
 public:
  // The unsubscribing is detached, so loading starts without waiting for it.
  void initState() override {
    NotificationHelper::unsubscribeFromCachedSlugsList(kAllTestsSlugsList).detach();
    load();
  }
  // When the parent swaps the exam or the search text this state object is kept and initState does
  // not run again, so the new values are fetched from here.
  void didUpdateView(const TestPassCategorywiseTests&) override { load(); }
  // The topics are read here, at the end, because onState may have added to them after each loaded
  // list.
  void dispose() override {
    opener_.dispose();
    NotificationHelper::subscribeToTopics(topics_.topics()).detach();
  }

  ViewRef build(BuildContext&) override {
    auto list = BlocConsumer<TestSeriesBloc>(
        {.listener = [this](BuildContext&, const TestSeriesState& state) { onState(state); },
         .builder = [this](BuildContext&, const TestSeriesState& state) { return draw(state); },
         .buildWhen = [](const TestSeriesState&, const TestSeriesState& next) { return isListState(next); }});
    // Leaving the screen leaves the test-pass service too.
    auto guardedPop = WillPopScope({.onWillPop = [] {
                                      restoreBaseUrl();
                                      // A future that is already true lets the pop go ahead at
                                      // once.
                                      return Future<bool>::ready(true);
                                    },
                                    .child = list});
    return CustomScaffold({.body = guardedPop, .showAppBar = false});
  }

 private:
  // With neither an exam nor a search text there is nothing to ask for, and the loading view
  // stays. The callback reads the view when it runs, so it sends the values current after the
  // frame.
  void load() {
    if (view().examId.empty() && view().search.empty()) return;
    addPostFrameCallback([this] {
      context().read<TestSeriesBloc>().add(LoadTestPassTests{"-1", view().examId, view().search});
    });
  }

  // The listener is not limited by buildWhen, so the opener also sees the states that do not
  // redraw the list.
  void onState(const TestSeriesState& state) {
    opener_.onState(context(), state);
    const auto* loaded = std::get_if<AllTestSeriesLoaded>(&state);
    if (!loaded || loaded->list.empty()) return;
    std::vector<std::string> names;
    // Topics come from the same filtered list that draw shows, so a series that was filtered out
    // adds none.
    for (const auto& series : listed(loaded->list)) names.push_back(test_series::seriesTopic(series));
    topics_.addAll(names, kAllTestsSlugsList);
  }

  // Shared by onState and draw to keep topics and cards in step; pricing runs before the filter,
  // which therefore sees its result.
  static TestSeriesList listed(const TestSeriesList& received) {
    return UIHelper::filterTestSeries(test_series::priced(received));
  }

  ViewRef draw(const TestSeriesState& state) {
    if (std::holds_alternative<AllTestSeriesNoData>(state)) return NoData({.message = "No Test Series"});
    const auto* loaded = std::get_if<AllTestSeriesLoaded>(&state);
    // An empty loaded list keeps the loading view; the "No Test Series" message belongs to the
    // NoData state alone.
    if (!loaded || loaded->list.empty()) return Loading();
    return seriesCardList(listed(loaded->list), true, guarded([this](const models::TestSeriesData& series) {
                            // The subjects, tests and attempts of the series live on the service.
                            switchToTestPass();
                            opener_.open(context(), series);
                          }));
  }

  catalogue::TopicSet topics_;
  SeriesOpener opener_{{.isTestPass = true}};
};

// A submitted test as its own card, treated as bought: a reattempt or its result stays on the
// service of test passes.
ViewRef testTitleCard(const models::TestTitleData& test) {
  using test_series::text;
  return std::make_shared<TestTitleCard>(text(test.thumbnail), test, true, text(test.testSubjectId), text(test.testSeriesId));
}

// The base URL is switched before the first build, because that build starts fetching the
// attempts. Both the pop handler and dispose restore it, so a screen removed without a pop is
// covered too.
class TestPassAttemptsState final : public State<TestPassAttempts> {
 public:
  void initState() override { switchToTestPass(); }
  void dispose() override { restoreBaseUrl(); }

  ViewRef build(BuildContext&) override {
    using Tests = std::vector<models::TestTitleData>;
    auto body = FutureBuilder<Tests>({.start = [] { return storage::LocalRepo().getAttemptedTests(); },
                                      .builder = [](BuildContext&, const AsyncSnapshot<Tests>& snapshot) -> ViewRef {
                                        // The error is tested first, since a failed load may have
                                        // no data and would otherwise spin for good. Missing data
                                        // then means still pending, and an empty list shows the
                                        // same message as an error.
                                        if (snapshot.hasError()) return NoData({.message = "No attempted tests at the moment !"});
                                        if (!snapshot.data) return Center({.child = CircularProgressIndicator()});
                                        if (snapshot.data->empty()) return NoData({.message = "No attempted tests at the moment !"});
                                        Views cards;
                                        for (const auto& test : *snapshot.data) cards.push_back(testTitleCard(test));
                                        return ListView(std::move(cards));
                                      }});
    return WillPopScope({.onWillPop = [] {
                           restoreBaseUrl();
                           return Future<bool>::ready(true);
                         },
                         .child = CustomScaffold({.body = body})});
  }
};

}  // namespace

std::unique_ptr<StateBase> TestPassCategorywiseTests::createState() const { return std::make_unique<CategorywiseTestsState>(); }
std::unique_ptr<StateBase> TestPassAttempts::createState() const { return std::make_unique<TestPassAttemptsState>(); }

}  // namespace app
