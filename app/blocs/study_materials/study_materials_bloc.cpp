/*
 * Each event leads to a loading state and then to rows, an empty result or an error. Both handlers
 * use the same network helper and hold no results themselves. By-type and error states carry the
 * kind of the request, which kindOf reads back so that a screen can tell its own answers from
 * another's.
 */
#include "app/blocs/study_materials/study_materials_bloc.h"

#include "app/helpers/error_text.h"
#include "app/models/json.h"

namespace app {

using engine::Emitter;
using engine::Future;

// By-type states and errors yield their own kind field; the store states have none and fall
// through to StudyMaterialKind::store.
std::optional<std::string> kindOf(const StudyMaterialsState& state) {
  return std::visit(
      [](const auto& s) -> std::optional<std::string> {
        using S = std::decay_t<decltype(s)>;
        // Tested by name because this state has no kind field either and would otherwise pass for
        // a store state.
        if constexpr (std::is_same_v<S, StudyMaterialsInitial>) return std::nullopt;
        else if constexpr (requires { s.kind; }) return s.kind;
        else return StudyMaterialKind::store;
      },
      state);
}

StudyMaterialsBloc::StudyMaterialsBloc(NetworkHelper network) : Bloc(StudyMaterialsInitial{}), network_(std::move(network)) {
  on<LoadStore>([this](LoadStore event, Emitter<StudyMaterialsState>& emit) { return _loadStore(event, emit); });
  on<LoadStudyMaterialByType>([this](LoadStudyMaterialByType event, Emitter<StudyMaterialsState>& emit) {
    return _loadStudyMaterialByType(std::move(event), emit);
  });
}

Future<void> StudyMaterialsBloc::_loadStore(LoadStore, Emitter<StudyMaterialsState>& emit) {
  emit(StoreLoading{});
  try {
    models::Json query = models::Json::object();
    auto reply = co_await network_.getStore(std::move(query));
    if (reply.data.empty()) emit(NoStore{});
    else emit(StoreLoaded{std::move(reply.data)});
  } catch (...) {
    emit(StudyMaterialsError{StudyMaterialKind::store, errorText(std::current_exception())});
  }
}

Future<void> StudyMaterialsBloc::_loadStudyMaterialByType(LoadStudyMaterialByType event, Emitter<StudyMaterialsState>& emit) {
  // The kind is copied into the states and the query, not moved, since the catch still needs it
  // after a failed request.
  emit(StudyMaterialByTypeLoading{event.kind});
  try {
    models::Json query = {{"start", event.start}, {"type", event.kind}};  // named: g++ 12 cannot keep a braced list across co_await
    auto list = co_await network_.getStudyMaterialByType(std::move(query));
    if (list.empty()) emit(NoStudyMaterialByType{event.kind});
    else emit(StudyMaterialByTypeLoaded{event.kind, std::move(list)});
  } catch (...) {
    emit(StudyMaterialsError{event.kind, errorText(std::current_exception())});
  }
}

}  // namespace app

ENGINE_BLOC_INSTANTIATE(app::StudyMaterialsEvent, app::StudyMaterialsState);
ENGINE_BLOC_PROVIDER_INSTANTIATE(app::StudyMaterialsBloc);
ENGINE_BLOC_VIEWS_INSTANTIATE(app::StudyMaterialsBloc);
