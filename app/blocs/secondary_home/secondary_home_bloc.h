#pragma once

#include <memory>
#include <vector>

#include "app/api/network_helper.h"
#include "app/blocs/secondary_home/secondary_home_event.h"
#include "app/blocs/secondary_home/secondary_home_state.h"
#include "engine/bloc/bloc.h"
#include "engine/views/bloc_builder.h"
#include "engine/views/provider.h"

namespace app {

// The app-wide bloc of the home tile list: the remote app settings' tiles, or in review mode the
// edition's built-in set, with the test-pass tile shown only when the pass check says so.
class SecondaryHomeBloc : public engine::Bloc<SecondaryHomeEvent, SecondaryHomeState> {
 public:
  SecondaryHomeBloc();

 private:
  engine::Future<void> _loadDashboardTiles(LoadDashBoardTiles event, engine::Emitter<SecondaryHomeState>& emit);
  engine::Future<std::vector<TileModel>> _renderTilesFromLocalConfiguration(std::shared_ptr<const ConfigurationModel> configuration);
  engine::Future<std::vector<TileModel>> _renderTilesFromRemoteAppConfiguration(std::shared_ptr<const ConfigurationModel> configuration);
  // Whether a test-pass tile shows; stores whether the student may buy a pass and the pass.
  engine::Future<bool> _showTestPassTile(std::shared_ptr<const ConfigurationModel> configuration, bool isReviewMode);
  static std::vector<TileModel> _applyConditionalVisibility(std::vector<TileModel> tiles);

  NetworkHelper network_;
};

}  // namespace app

ENGINE_BLOC_EXTERN(app::SecondaryHomeEvent, app::SecondaryHomeState);
ENGINE_BLOC_PROVIDER_EXTERN(app::SecondaryHomeBloc);
ENGINE_BLOC_VIEWS_EXTERN(app::SecondaryHomeBloc);
