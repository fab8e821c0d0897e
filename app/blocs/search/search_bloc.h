#pragma once

#include "app/api/network_helper.h"
#include "app/blocs/search/search_event.h"
#include "app/blocs/search/search_state.h"
#include "engine/bloc/bloc.h"
#include "engine/views/bloc_builder.h"
#include "engine/views/provider.h"

namespace app {

// The search screen's own logic: one submission at a time, a newer one replacing a search still
// under way so that an older reply never overwrites a newer one.
class SearchBloc : public engine::Bloc<SearchEvent, SearchState> {
 public:
  explicit SearchBloc(NetworkHelper network);

 private:
  engine::Future<void> _loadSearch(GetSearch event, engine::Emitter<SearchState>& emit);

  NetworkHelper network_;
};

// The five groups of a reply in their fixed order (Tests, Courses, Batches, Products, Docs);
// `expiryFlag` goes to the classic courses' group.
std::vector<SearchExpansionTileData> searchGroups(const models::SearchResponseModel& response, const std::string& expiryFlag);

// The groups that have entries, largest first; equal counts keep their order.
std::vector<SearchExpansionTileData> shownSearchGroups(std::vector<SearchExpansionTileData> groups);

}  // namespace app

ENGINE_BLOC_EXTERN(app::SearchEvent, app::SearchState);
ENGINE_BLOC_PROVIDER_EXTERN(app::SearchBloc);
ENGINE_BLOC_VIEWS_EXTERN(app::SearchBloc);
