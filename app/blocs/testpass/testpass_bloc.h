#pragma once

#include "app/api/network_helper.h"
#include "app/blocs/testpass/testpass_event.h"
#include "app/blocs/testpass/testpass_state.h"
#include "app/helpers/debouncer.h"
#include "engine/bloc/bloc.h"
#include "engine/views/bloc_builder.h"
#include "engine/views/provider.h"

namespace app {

// The exam categories of the test-pass service and its search box: a search of three
// characters or more is announced 700 ms after the last change; clearing the box reloads the
// categories.
class TestpassBloc : public engine::Bloc<TestpassEvent, TestpassState> {
 public:
  explicit TestpassBloc(NetworkHelper network);

 private:
  engine::Future<void> _loadTestpassCategories(engine::Emitter<TestpassState>& emit);
  void _searchTestpass(const std::string& text);

  NetworkHelper network_;
  Debouncer debouncer_{std::chrono::milliseconds(700)};
};

}  // namespace app

ENGINE_BLOC_EXTERN(app::TestpassEvent, app::TestpassState);
ENGINE_BLOC_PROVIDER_EXTERN(app::TestpassBloc);
ENGINE_BLOC_VIEWS_EXTERN(app::TestpassBloc);
