/*
 * Builds the home tile list from one of two sources, chosen by review mode, and emits it after a
 * reset to SecondaryHomeInitial. Both sources ask _showTestPassTile whether to keep the test-pass
 * tile and end in _applyConditionalVisibility. That check also writes the may-buy flag, and a pass
 * it has loaded, to local storage, so building the tiles has side effects beyond the emitted
 * state.
 */
#include "app/blocs/secondary_home/secondary_home_bloc.h"

#include <algorithm>

#include "app/config/default_config.h"
#include "app/config/flavor_config.h"
#include "app/helpers/app_settings_helper.h"
#include "app/helpers/date_helpers.h"
#include "app/helpers/error_text.h"
#include "app/helpers/logging.h"
#include "app/models/catalogue/carried_value.h"
#include "app/models/catalogue/date_time_value.h"
#include "app/models/config/configuration_model.h"
#include "app/storage/local_repo.h"

namespace app {

using engine::Emitter;
using engine::Future;
using storage::LocalRepo;

SecondaryHomeBloc::SecondaryHomeBloc() : Bloc(SecondaryHomeInitial{}) {
  on<LoadDashBoardTiles>([this](LoadDashBoardTiles event, Emitter<SecondaryHomeState>& emit) {
    return _loadDashboardTiles(std::move(event), emit);
  });
}

Future<void> SecondaryHomeBloc::_loadDashboardTiles(LoadDashBoardTiles event, Emitter<SecondaryHomeState>& emit) {
  emit(SecondaryHomeInitial{});
  std::vector<TileModel> tiles;
  if (DefaultConfig::inReviewMode())
    tiles = co_await _renderTilesFromLocalConfiguration(event.configuration);
  else
    tiles = co_await _renderTilesFromRemoteAppConfiguration(event.configuration);
  emit(DashboardTilesLoaded{std::move(tiles)});
}

Future<std::vector<TileModel>> SecondaryHomeBloc::_renderTilesFromLocalConfiguration(
    std::shared_ptr<const ConfigurationModel> configuration) {
  const SecondaryHomeConfig& config = FlavorConfig::instance().secondaryHomeConfig;
  TileMap tiles = DefaultConfig::defaultHomeTiles(config);
  AppSettingsHelper::handleLocalTileConfiguration(config, tiles);
  // In review mode the check returns false without a request, so the pass tile is removed on this
  // path; the call still matters because it stores the may-buy flag as false.
  const bool showPass = co_await _showTestPassTile(configuration, true);
  if (!showPass) tiles.remove(TileType::testPass);
  tiles = AppSettingsHelper::sortAndFilterTiles(std::move(tiles), true);
  co_return _applyConditionalVisibility(AppSettingsHelper::prepareAdditionalTiles(tiles, config, true));
}

Future<std::vector<TileModel>> SecondaryHomeBloc::_renderTilesFromRemoteAppConfiguration(
    std::shared_ptr<const ConfigurationModel> configuration) {
  LocalRepo repo;
  auto tiles = co_await repo.getAppSettingsData();
  const bool showPass = co_await _showTestPassTile(configuration, false);
  // These tiles are a plain list rather than a map, so every entry of the type is erased; the rest
  // keep their order.
  if (!showPass) std::erase_if(tiles, [](const TileModel& tile) { return tile.type == TileType::testPass; });
  co_return _applyConditionalVisibility(std::move(tiles));
}

// With the feature off, in review mode or without a pass, both the result and the may-buy flag are
// false. An active pass shows the tile; an inactive one may be bought, and its tile depends on the
// configuration.
Future<bool> SecondaryHomeBloc::_showTestPassTile(std::shared_ptr<const ConfigurationModel> configuration, bool isReviewMode) {
  const bool enabled = configuration && configuration->testPassRemoteConfig.TEST_PASS_ENABLED == "1";
  bool show = false;
  bool mayBuy = false;
  try {
    if (enabled && !isReviewMode) {
      auto pass = co_await network_.loadTestPass();
      // A pass without an expiry date cannot be told active: treated as a failed check.
      if (pass && !pass->expiryDate) throw models::JsonReadError("the pass has no expiry date");
      if (pass) {
        // Active needs both a paid value of "1" and an expiry not yet passed, so a paid pass that
        // has run out may be bought again.
        const bool active =
            models::textForm(pass->isPaid) == "1" && !UIHelper::isDatePassed(models::isoLocalText(*pass->expiryDate));
        mayBuy = !active;
        models::TestPassData checked = *pass;
        // Awaited inside the try, so a failed write also hides the tile and clears the may-buy
        // flag.
        co_await LocalRepo::setTestpassData(std::move(checked));
        if (active) {
          show = true;
        } else {
          // A non-empty remote value decides: "0" shows the tile and any other value hides it.
          // When absent or empty, the edition's own setting is used, negated.
          const auto& after = configuration->testPassRemoteConfig.TEST_PASS_TILE_AFTER_PURCHASE;
          if (!after || after->empty())
            show = !FlavorConfig::instance().testPassTileAfterPurchase;
          else
            show = *after == "0";
        }
      }
    }
  } catch (...) {
    dLog("_showTestPassTile - " + errorText(std::current_exception()));
    // Both are reset because mayBuy may already be true when a later step throws.
    show = false;
    mayBuy = false;
  }
  // Written after the try on success and failure alike, so the result of an earlier check does not
  // linger.
  co_await LocalRepo::setCanPurchaseTestpass(mayBuy);
  co_return show;
}

std::vector<TileModel> SecondaryHomeBloc::_applyConditionalVisibility(std::vector<TileModel> tiles) {
  const auto& rules = FlavorConfig::instance().tileVisibilityRules;
  if (!rules) return tiles;
  return rules->apply(std::move(tiles), models::currentTileAudience());
}

}  // namespace app

ENGINE_BLOC_INSTANTIATE(app::SecondaryHomeEvent, app::SecondaryHomeState);
ENGINE_BLOC_PROVIDER_INSTANTIATE(app::SecondaryHomeBloc);
ENGINE_BLOC_VIEWS_INSTANTIATE(app::SecondaryHomeBloc);
