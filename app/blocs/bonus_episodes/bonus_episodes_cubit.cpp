/*
 * Fills the state from local storage and then from the network, so one call can emit
 * BonusEpisodesLoaded twice. Each source has its own try block, which lets a failed read fall
 * through to the next source.
 */
#include "app/blocs/bonus_episodes/bonus_episodes_cubit.h"

#include "app/api/media_content_endpoints.h"
#include "app/config/membership_settings.h"
#include "app/helpers/error_text.h"
#include "app/helpers/logging.h"
#include "app/models/json.h"
#include "app/storage/local_repo.h"

namespace app {

using engine::Future;

Future<void> BonusEpisodesCubit::loadBonusEpisodes() {
  emit(LoadingBonusEpisodes{});
  storage::LocalRepo repo;
  try {
    const auto student = co_await repo.getUserData();
    if (student && student->phone == reviewAccountPhone()) {
      emit(BonusEpisodesLoaded{models::sampleBonusEpisodes()});
      co_return;
    }
  } catch (...) {
    // No stored student reads as an ordinary one.
  }

  bool shown = false;
  try {
    auto kept = co_await repo.getBonusEpisodes();
    if (kept && !kept->empty()) {
      // A copy that cannot be parsed throws before the emit, so the flag below stays false and a
      // failed fetch is then reported.
      emit(BonusEpisodesLoaded{models::BonusEpisodes::fromJson(*kept)});
      shown = true;
    }
  } catch (...) {
    dLog("Error loading cached data: " + errorText(std::current_exception()));
  }

  try {
    NetworkHelper network;
    auto fresh = co_await media_content::getBonusEpisodes(network);
    co_await repo.setBonusEpisodes(fresh.toJson());
    emit(BonusEpisodesLoaded{std::move(fresh)});
  } catch (...) {
    // With the kept copy already emitted, a failed refresh leaves it in place.
    if (!shown) emit(BonusEpisodesError{});
  }
}

}  // namespace app

ENGINE_CUBIT_INSTANTIATE(app::BonusEpisodesState);
ENGINE_BLOC_PROVIDER_INSTANTIATE(app::BonusEpisodesCubit);
ENGINE_BLOC_VIEWS_INSTANTIATE(app::BonusEpisodesCubit);
