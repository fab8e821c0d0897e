#pragma once

#include <vector>

#include "app/blocs/test_series/test_series_bloc.h"
#include "app/screens/test_series/open_test_series.h"
#include "engine/views/stateful_view.h"

namespace app {

// What every catalogue list screen does: asks for its stored copy and then the network on each
// build, follows only its own states, stores a non-empty list as received, shows the series that
// pass its rules and opens a tapped one. A screen says which states are its own and how it
// frames, filters and fills the list.
class SeriesListState : public engine::StateBase {
 public:
  void initState() override;
  void dispose() override;
  engine::ViewRef build(engine::BuildContext& context) override;

 protected:
  struct Loaded {
    const TestSeriesList* list = nullptr;  // none: not this screen's loaded state
  };

  virtual void sendCache(TestSeriesBloc& bloc) = 0;
  virtual void sendNetwork(TestSeriesBloc& bloc) = 0;
  virtual Loaded loadedOf(const TestSeriesState& state) const = 0;
  virtual bool isNoData(const TestSeriesState& state) const = 0;
  // States besides its loaded and no-data ones that redraw the list.
  virtual bool alsoShows(const TestSeriesState&) const { return false; }
  virtual TestSeriesList rules(const TestSeriesList& received) const = 0;
  virtual void store(const TestSeriesList& received) = 0;
  virtual void collectTopics(const TestSeriesList&, const TestSeriesList&) {}
  virtual engine::ViewRef noDataView() const = 0;
  virtual engine::ViewRef emptyLoadedView() const;
  virtual engine::ViewRef otherView(const TestSeriesState& state) const;
  virtual engine::ViewRef frame(engine::ViewRef body) const = 0;

  void load();
  void didUpdateViewBase(const engine::View&) override { load(); }
  template <class V>
  const V& viewAs() const {
    return static_cast<const V&>(*viewRef());
  }

 private:
  void onState(const TestSeriesState& state);
  engine::ViewRef draw(const TestSeriesState& state);
  bool shows(const TestSeriesState& state) const;

  SeriesOpener opener_;
};

}  // namespace app
