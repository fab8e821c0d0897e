/*
 * Drives a list screen from one bloc in two ways: onState() does the work a state calls for
 * (storing, topics, a second request, opening a series), while draw() only turns a state into a
 * view. What differs between screens comes in through virtual methods such as loadedOf() and
 * rules(). Requests flow from load() to the bloc, and the answers come back through BlocConsumer.
 */
#include "app/screens/test_series/series_list_state.h"

#include <nlohmann/json.hpp>

#include "app/helpers/style_helper.h"
#include "app/helpers/test_series_rules.h"
#include "app/ui/state_views.h"
#include "engine/views/bloc_builder.h"
#include "engine/widgets/widgets.h"

using namespace engine;

namespace app {

void SeriesListState::initState() { load(); }

void SeriesListState::dispose() { opener_.dispose(); }

// After the frame, when the builder below follows the bloc: the stored copy may answer at once.
void SeriesListState::load() {
  addPostFrameCallback([this] {
    auto& bloc = context().read<TestSeriesBloc>();
    sendCache(bloc);
    sendNetwork(bloc);
  });
}

// The bloc is looked up in the context and may carry states of other screens; those leave the last
// drawn view in place.
bool SeriesListState::shows(const TestSeriesState& state) const {
  return loadedOf(state).list || isNoData(state) || alsoShows(state);
}

ViewRef SeriesListState::build(BuildContext&) {
  return frame(BlocConsumer<TestSeriesBloc>(
      {.listener = [this](BuildContext&, const TestSeriesState& state) { onState(state); },
       .builder = [this](BuildContext&, const TestSeriesState& state) { return draw(state); },
       .buildWhen = [this](const TestSeriesState&, const TestSeriesState& next) { return shows(next); }}));
}

void SeriesListState::onState(const TestSeriesState& state) {
  opener_.onState(context(), state);
  const Loaded loaded = loadedOf(state);
  if (!loaded.list) return;
  // An empty answer leaves the earlier stored copy untouched.
  if (!loaded.list->empty()) store(*loaded.list);
  collectTopics(*loaded.list, loaded.list->empty() ? TestSeriesList{} : rules(*loaded.list));
  // Nothing stored yet: ask the network once more rather than show an empty page.
  if (loaded.list->empty()) sendNetwork(context().read<TestSeriesBloc>());
}

ViewRef SeriesListState::draw(const TestSeriesState& state) {
  if (const Loaded loaded = loadedOf(state); loaded.list) {
    // Tests the received list, not the filtered one: if three series arrive and rules() drops all
    // three, the card list gets no series and emptyLoadedView() is not used.
    if (loaded.list->empty()) return emptyLoadedView();
    return seriesCardList(rules(*loaded.list), false,
                          guarded([this](const models::TestSeriesData& series) { opener_.open(context(), series); }));
  }
  if (isNoData(state)) return noDataView();
  if (std::holds_alternative<TestSeriesLoading>(state)) return Loading();
  return otherView(state);
}

ViewRef SeriesListState::emptyLoadedView() const { return Loading(); }

ViewRef SeriesListState::otherView(const TestSeriesState&) const { return Loading(); }

}  // namespace app
