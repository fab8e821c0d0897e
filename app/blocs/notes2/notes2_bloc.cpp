/*
 * Loads the notes categories on request, emitting loading first and then the list, no data or an
 * error.
 */
#include "app/blocs/notes2/notes2_bloc.h"

namespace app {

using engine::Emitter;
using engine::Future;

Notes2Bloc::Notes2Bloc(NetworkHelper network) : Bloc(Notes2Initial{}), network_(std::move(network)) {
  on<LoadNotes2CategoriesList>([this](LoadNotes2CategoriesList, Emitter<Notes2State>& emit) { return _loadCategories(emit); });
}

Future<void> Notes2Bloc::_loadCategories(Emitter<Notes2State>& emit) {
  emit(Notes2CategoriesLoading{});
  try {
    auto list = co_await network_.getNotes2CategoriesList();
    // A missing list and an empty one are treated alike; the null check must come first, since the
    // second test dereferences the result.
    if (!list || list->empty()) emit(Notes2CategoriesNoData{});
    else emit(Notes2CategoriesLoaded{std::move(*list)});
  } catch (...) {
    emit(Notes2CategoriesError{});
  }
}

}  // namespace app

ENGINE_BLOC_INSTANTIATE(app::Notes2Event, app::Notes2State);
ENGINE_BLOC_PROVIDER_INSTANTIATE(app::Notes2Bloc);
ENGINE_BLOC_VIEWS_INSTANTIATE(app::Notes2Bloc);
