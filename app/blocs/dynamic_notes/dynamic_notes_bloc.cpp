/*
 * Fetches the list of note categories, or the notes of one category, and reports the progress as
 * states. Both handlers follow one path: a loading state, the awaited network call, then a loaded,
 * empty or error state. The notes handler puts the requested category into each state it sends,
 * which is how a listener tells the two levels apart. The bloc keeps no list between events.
 */
#include "app/blocs/dynamic_notes/dynamic_notes_bloc.h"

#include "app/helpers/error_text.h"
#include "app/models/json.h"

namespace app {

using engine::Emitter;
using engine::Future;

DynamicNotesBloc::DynamicNotesBloc(NetworkHelper network) : Bloc(DynamicNotesInitial{}), network_(std::move(network)) {
  on<LoadDynamicNotesCategories>([this](LoadDynamicNotesCategories event, Emitter<DynamicNotesState>& emit) {
    return _loadCategories(event, emit);
  });
  on<LoadDynamicNotes>([this](LoadDynamicNotes event, Emitter<DynamicNotesState>& emit) { return _loadNotes(std::move(event), emit); });
}

Future<void> DynamicNotesBloc::_loadCategories(LoadDynamicNotesCategories, Emitter<DynamicNotesState>& emit) {
  emit(DynamicNotesLoading{});
  try {
    auto list = co_await network_.getDynamicNotesCategories();
    if (list.empty()) emit(NoDynamicNotesCategories{});
    else emit(DynamicNotesCategoriesLoaded{std::move(list)});
  } catch (...) {
    // The nullopt marks a failure of the category level; `_loadNotes` gives its category here
    // instead.
    emit(DynamicNotesError{std::nullopt, errorText(std::current_exception())});
  }
}

// The event comes by value, so the coroutine owns `category` and can still name it after the
// network call.
Future<void> DynamicNotesBloc::_loadNotes(LoadDynamicNotes event, Emitter<DynamicNotesState>& emit) {
  emit(DynamicNotesLoading{event.category});
  try {
    models::Json query = {{"category", event.category}, {"start", event.start}};
    auto list = co_await network_.getDynamicNotes(std::move(query));
    if (list.empty()) emit(NoDynamicNotes{event.category});
    else emit(DynamicNotesLoaded{event.category, std::move(list)});
  } catch (...) {
    emit(DynamicNotesError{event.category, errorText(std::current_exception())});
  }
}

}  // namespace app

ENGINE_BLOC_INSTANTIATE(app::DynamicNotesEvent, app::DynamicNotesState);
ENGINE_BLOC_PROVIDER_INSTANTIATE(app::DynamicNotesBloc);
ENGINE_BLOC_VIEWS_INSTANTIATE(app::DynamicNotesBloc);
