/*
 * Declares the event, the states and the bloc behind the test maker's list of test series. The
 * event carries no data, so each load asks for the same thing. Loading replaces the present state
 * first, so rows from an earlier visit do not stay in the state while new ones are fetched.
 */
#pragma once

#include <variant>
#include <vector>

#include "app/api/network_helper.h"
#include "app/models/test_maker/test_maker_records.h"
#include "engine/bloc/bloc.h"
#include "engine/views/bloc_builder.h"
#include "engine/views/provider.h"

namespace app {

// Without fields, two of these events compare equal.
struct LoadTestSeriesEvent {
  bool operator==(const LoadTestSeriesEvent&) const = default;
};
using TestMakerHomeEvent = std::variant<LoadTestSeriesEvent>;

struct TestMakerHomeInitial {
  bool operator==(const TestMakerHomeInitial&) const = default;
};
struct TestMakerHomeLoading {
  bool operator==(const TestMakerHomeLoading&) const = default;
};
// Emitted with at least one row, because an empty reply gives TestMakerHomeNoData instead.
struct TestMakerTestSeriesLoaded {
  std::vector<models::TestMakerTestSeriesData> list;
  bool operator==(const TestMakerTestSeriesLoaded&) const = default;
};
struct TestMakerHomeNoData {
  bool operator==(const TestMakerHomeNoData&) const = default;
};
struct TestMakerHomeError {  // the view shows the offline placeholder, so no message is kept
  bool operator==(const TestMakerHomeError&) const = default;
};
using TestMakerHomeState = std::variant<TestMakerHomeInitial, TestMakerHomeLoading, TestMakerTestSeriesLoaded,
                                        TestMakerHomeNoData, TestMakerHomeError>;

// The test series a practice test can be composed from, fetched afresh on every visit.
class TestMakerHomeBloc : public engine::Bloc<TestMakerHomeEvent, TestMakerHomeState> {
 public:
  explicit TestMakerHomeBloc(NetworkHelper network);

 private:
  engine::Future<void> _loadTestSeries(LoadTestSeriesEvent event, engine::Emitter<TestMakerHomeState>& emit);

  NetworkHelper network_;
};

}  // namespace app

ENGINE_BLOC_EXTERN(app::TestMakerHomeEvent, app::TestMakerHomeState);
ENGINE_BLOC_PROVIDER_EXTERN(app::TestMakerHomeBloc);
ENGINE_BLOC_VIEWS_EXTERN(app::TestMakerHomeBloc);
