/*
 * Defines four series list screens on top of SeriesListState. The base decides when to load, store
 * and draw, while the classes here supply the bloc events, the states they follow, the filter, the
 * storage call and the frame. Each recognises its own loaded and no-data types, so screens that
 * share the bloc do not draw each other's lists. The catalogue and the bought list also gather
 * topic names into topics_ as lists arrive, under a key that is first passed to
 * unsubscribeFromCachedSlugsList().
 */
#include "app/screens/test_series/test_series_lists.h"

#include <nlohmann/json.hpp>

#include "app/helpers/notification_helper.h"
#include "app/helpers/test_series_rules.h"
#include "app/main.h"
#include "app/screens/catalogue/course_rules.h"
#include "app/screens/test_series/series_list_state.h"
#include "app/storage/local_repo.h"
#include "app/storage/store_keys.h"
#include "app/ui/custom_scaffold.h"
#include "app/ui/state_views.h"
#include "engine/widgets/widgets.h"

using namespace engine;

namespace app {

namespace {

using storage::keys::kAllTestsSlugsList;
using storage::keys::kMyTestsSlugsList;

// Gives the list inside a state of type T, or null for another state, which the base reads as not
// its own. The pointer refers into the state and holds only while that state lives.
template <class T>
const TestSeriesList* listIn(const TestSeriesState& state) {
  const T* loaded = std::get_if<T>(&state);
  return loaded ? &loaded->list : nullptr;
}

class AllTestSeriesState final : public SeriesListState {
 public:
  void initState() override {
    // Called before the base queues the load, and so before collectTopics() passes names on under
    // the same key.
    NotificationHelper::unsubscribeFromCachedSlugsList(kAllTestsSlugsList).detach();
    SeriesListState::initState();
  }

 private:
  void sendCache(TestSeriesBloc& bloc) override { bloc.add(LoadAllTestSeriesCache{}); }
  void sendNetwork(TestSeriesBloc& bloc) override { bloc.add(LoadAllTestSeries{"-1"}); }
  Loaded loadedOf(const TestSeriesState& state) const override { return {listIn<AllTestSeriesLoaded>(state)}; }
  bool isNoData(const TestSeriesState& state) const override { return std::holds_alternative<AllTestSeriesNoData>(state); }
  TestSeriesList rules(const TestSeriesList& received) const override {
    // The order counts: filterTestSeries() sees only what priced() has returned.
    return UIHelper::filterTestSeries(test_series::priced(received));
  }
  // Receives the list before rules() is applied, so a stored copy is filtered afresh when it is
  // drawn.
  void store(const TestSeriesList& received) override { storage::LocalRepo().setAllTestSeries(received); }
  void collectTopics(const TestSeriesList& received, const TestSeriesList& listed) override {
    // An empty answer ends here, without an addAll() call under this key.
    if (received.empty()) return;
    std::vector<std::string> names;
    // Only listed series count: of five received with two dropped by rules(), three names are
    // passed on.
    for (const auto& series : listed) names.push_back(test_series::seriesTopic(series));
    topics_.addAll(names, kAllTestsSlugsList);
  }
  ViewRef noDataView() const override { return NoData({.message = "No Test Series"}); }
  ViewRef frame(ViewRef body) const override { return CustomScaffold({.body = std::move(body), .title = "Tests"}); }

  // Lives as long as the state, so the names from the stored list and from the network list go
  // into one set.
  catalogue::TopicSet topics_;
};

class MyTestSeriesState final : public SeriesListState {
 public:
  void initState() override {
    NotificationHelper::unsubscribeFromCachedSlugsList(kMyTestsSlugsList).detach();
    // Runs before the base queues the load, and so before either request event reaches the bloc.
    restoreBaseUrl();
    SeriesListState::initState();
  }

 private:
  void sendCache(TestSeriesBloc& bloc) override { bloc.add(LoadMyTestSeriesCache{}); }
  void sendNetwork(TestSeriesBloc& bloc) override { bloc.add(LoadMyTestSeries{}); }
  Loaded loadedOf(const TestSeriesState& state) const override { return {listIn<MyTestSeriesLoaded>(state)}; }
  bool isNoData(const TestSeriesState& state) const override { return std::holds_alternative<MyTestSeriesNoData>(state); }
  // The priced() step of the whole catalogue is left out for bought series.
  TestSeriesList rules(const TestSeriesList& received) const override { return UIHelper::filterTestSeries(received); }
  void store(const TestSeriesList& received) override { storage::LocalRepo().setMyTestSeries(received); }
  // Every bought series counts, listed or not, and the set is stored on every loaded list.
  void collectTopics(const TestSeriesList& received, const TestSeriesList&) override {
    std::vector<std::string> names;
    for (const auto& series : received) names.push_back(test_series::boughtSeriesTopic(series));
    // An empty list still reaches addAll(), with no names, unlike in AllTestSeriesState.
    topics_.addAll(names, kMyTestsSlugsList);
  }
  ViewRef noDataView() const override { return NoData({.message = "No purchased test series"}); }
  ViewRef frame(ViewRef body) const override { return body; }

  catalogue::TopicSet topics_;
};

class PreviousYearState final : public SeriesListState {
  void sendCache(TestSeriesBloc& bloc) override { bloc.add(LoadPreviousYearPapersCache{}); }
  void sendNetwork(TestSeriesBloc& bloc) override { bloc.add(LoadPreviousYearPapers{"-1"}); }
  Loaded loadedOf(const TestSeriesState& state) const override { return {listIn<PreviousYearLoaded>(state)}; }
  bool isNoData(const TestSeriesState& state) const override { return std::holds_alternative<PreviousYearNoData>(state); }
  // A new load replaces the drawn list with the loading view until a loaded or no-data state
  // follows.
  bool alsoShows(const TestSeriesState& state) const override { return std::holds_alternative<TestSeriesLoading>(state); }
  TestSeriesList rules(const TestSeriesList& received) const override {
    TestSeriesList kept;
    // Keeps the received order and drops a series whose totaltesttitle is not above zero: values
    // of 12, 0 and 3 leave the first and the third.
    for (const auto& series : received)
      if (test_series::wholeNumberOf(series.totaltesttitle) > 0) kept.push_back(series);
    return kept;
  }
  void store(const TestSeriesList& received) override { storage::LocalRepo().setPreviousYearPapers(received); }
  ViewRef noDataView() const override { return NoData({.message = "No tests"}); }
  ViewRef otherView(const TestSeriesState& state) const override {
    if (const auto* error = std::get_if<TestSeriesError>(&state)) return Center({.child = Text(error->message)});
    return Loading();
  }
  ViewRef frame(ViewRef body) const override {
    // Read from the view at each build, so the frame follows the title the view holds at that
    // time.
    const std::string& title = viewAs<PreviousYear>().title;
    if (title.empty()) return body;
    return CustomScaffold({.body = std::move(body), .title = title});
  }
};

class LiveTestSeriesState final : public SeriesListState {
  void sendCache(TestSeriesBloc& bloc) override { bloc.add(LoadLiveTestSeriesCache{}); }
  void sendNetwork(TestSeriesBloc& bloc) override { bloc.add(LoadLiveTestSeries{"0"}); }
  Loaded loadedOf(const TestSeriesState& state) const override { return {listIn<LiveTestSeriesLoaded>(state)}; }
  bool isNoData(const TestSeriesState& state) const override { return std::holds_alternative<LiveTestSeriesNoData>(state); }
  bool alsoShows(const TestSeriesState& state) const override { return std::holds_alternative<TestSeriesLoading>(state); }
  TestSeriesList rules(const TestSeriesList& received) const override { return UIHelper::filterTestSeries(received); }
  void store(const TestSeriesList& received) override { storage::LocalRepo().setLiveTestSeries(received); }
  // The title goes into the message as it is: "Live Tests" gives "No Live Tests".
  ViewRef noDataView() const override { return NoData({.message = "No " + viewAs<LiveTestSeries>().title}); }
  // Takes the place of the base's loading view, so an empty answer shows the offline view even
  // while onState() asks the network again.
  ViewRef emptyLoadedView() const override { return Offline(); }
  ViewRef otherView(const TestSeriesState&) const override { return Offline(); }
  ViewRef frame(ViewRef body) const override { return CustomScaffold({.body = std::move(body)}); }
};

}  // namespace

std::unique_ptr<StateBase> AllTestSeries::createState() const { return std::make_unique<AllTestSeriesState>(); }
std::unique_ptr<StateBase> MyTestSeries::createState() const { return std::make_unique<MyTestSeriesState>(); }
// This state and LiveTestSeriesState reach their view through the unchecked cast in viewAs(), so
// each must be created only by the view type it casts to.
std::unique_ptr<StateBase> PreviousYear::createState() const { return std::make_unique<PreviousYearState>(); }
std::unique_ptr<StateBase> LiveTestSeries::createState() const { return std::make_unique<LiveTestSeriesState>(); }

// Adds nothing around the list, since AllTestSeriesState brings its own scaffold and title.
ViewRef TestSeriesWithTab::build(BuildContext&) const { return std::make_shared<AllTestSeries>(); }

}  // namespace app
