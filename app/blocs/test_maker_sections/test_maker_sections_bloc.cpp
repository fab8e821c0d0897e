/*
 * Gathers sections page by page into one shared vector, to which the loading and loaded states
 * point instead of copying it. Rows appended later therefore also show in states emitted earlier.
 * A load from "0" starts a new vector, and a late reply for the old one is recognised by its
 * pointer and dropped.
 */
#include "app/api/test_maker_requests.h"
#include "app/blocs/test_maker_sections/test_maker_sections_bloc.h"

#include <nlohmann/json.hpp>

namespace app {

using engine::Emitter;
using engine::Future;
using models::Json;

bool sameRows(const TestMakerSectionList& a, const TestMakerSectionList& b) {
  // Equal pointers, two nulls included, settle it without walking the rows.
  if (a == b) return true;
  if (!a || !b) return false;
  return *a == *b;
}

TestMakerSectionsBloc::TestMakerSectionsBloc(NetworkHelper network)
    : Bloc(TestMakerSectionsInitial{}), network_(std::move(network)) {
  on<LoadTestMakerSections>([this](LoadTestMakerSections event, Emitter<TestMakerSectionsState>& emit) {
    return _loadSections(std::move(event), emit);
  });
}

Future<void> TestMakerSectionsBloc::_loadSections(LoadTestMakerSections event, Emitter<TestMakerSectionsState>& emit) {
  if (event.start == "0") gathered_ = std::make_shared<std::vector<models::TestMakerSectionData>>();
  // Remembers which gathering this request belongs to, since gathered_ may be replaced during the
  // wait.
  const TestMakerSectionList list = gathered_;
  emit(TestMakerSectionsLoading{list});
  Json query{{"test_series_id", event.testSeriesId}, {"start", event.start}};
  bool failed = false;
  std::vector<models::TestMakerSectionData> page;
  try {
    auto reply = co_await getTestMakerSections(network_, std::move(query));
    page = std::move(reply.data);
  } catch (...) {
    failed = true;
  }
  // A gathering begun meanwhile (the screen reopened for other series) owns the states now.
  if (list != gathered_) co_return;
  if (failed) {
    // Rows already shown stay; the next scroll to the end asks for the page again.
    if (list->empty())
      emit(TestMakerSectionsError{});
    else
      emit(TestMakerSectionsLoaded{list, true});
    co_return;
  }
  // An empty page marks the end: with 20 rows gathered, it gives those 20 again with moreAvailable
  // false.
  const bool brought = !page.empty();
  list->insert(list->end(), std::make_move_iterator(page.begin()), std::make_move_iterator(page.end()));
  if (list->empty())
    emit(TestMakerSectionsNoData{});
  else
    emit(TestMakerSectionsLoaded{list, brought});
}

}  // namespace app

ENGINE_BLOC_INSTANTIATE(app::TestMakerSectionsEvent, app::TestMakerSectionsState);
ENGINE_BLOC_PROVIDER_INSTANTIATE(app::TestMakerSectionsBloc);
ENGINE_BLOC_VIEWS_INSTANTIATE(app::TestMakerSectionsBloc);
