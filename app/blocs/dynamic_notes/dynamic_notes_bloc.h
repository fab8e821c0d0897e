/*
 * Declares a bloc that accepts two kinds of load event and answers each through a coroutine of its
 * own. The two share one network helper and keep nothing else in members, so the loaded lists live
 * in the emitted states.
 */
#pragma once

#include "app/api/network_helper.h"
#include "app/blocs/dynamic_notes/dynamic_notes_event.h"
#include "app/blocs/dynamic_notes/dynamic_notes_state.h"
#include "engine/bloc/bloc.h"
#include "engine/views/bloc_builder.h"
#include "engine/views/provider.h"

namespace app {

// The app-wide bloc of the notes: the categories, then one category's notes per tab.
class DynamicNotesBloc : public engine::Bloc<DynamicNotesEvent, DynamicNotesState> {
 public:
  explicit DynamicNotesBloc(NetworkHelper network);

 private:
  // The emitter comes by reference and is used after a suspension, so it must live until the
  // returned future is done.
  engine::Future<void> _loadCategories(LoadDynamicNotesCategories event, engine::Emitter<DynamicNotesState>& emit);
  engine::Future<void> _loadNotes(LoadDynamicNotes event, engine::Emitter<DynamicNotesState>& emit);

  NetworkHelper network_;
};

}  // namespace app

ENGINE_BLOC_EXTERN(app::DynamicNotesEvent, app::DynamicNotesState);
ENGINE_BLOC_PROVIDER_EXTERN(app::DynamicNotesBloc);
ENGINE_BLOC_VIEWS_EXTERN(app::DynamicNotesBloc);
