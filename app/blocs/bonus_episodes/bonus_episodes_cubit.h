#pragma once

#include <variant>

#include "app/models/content/bonus_episodes.h"
#include "engine/bloc/bloc_base.h"
#include "engine/core/future.h"
#include "engine/views/bloc_builder.h"
#include "engine/views/provider.h"

namespace app {

struct BonusEpisodesInitial {
  bool operator==(const BonusEpisodesInitial&) const = default;
};
struct LoadingBonusEpisodes {
  bool operator==(const LoadingBonusEpisodes&) const = default;
};
struct BonusEpisodesLoaded {
  models::BonusEpisodes episodes;
  bool operator==(const BonusEpisodesLoaded&) const = default;
};
struct BonusEpisodesError {
  bool operator==(const BonusEpisodesError&) const = default;
};
using BonusEpisodesState = std::variant<BonusEpisodesInitial, LoadingBonusEpisodes, BonusEpisodesLoaded, BonusEpisodesError>;

// The app-wide holder of the members' bonus episodes: the review account gets the built-in
// sample; everyone else the kept copy first, then the back-end's, which replaces it.
class BonusEpisodesCubit : public engine::Cubit<BonusEpisodesState> {
 public:
  BonusEpisodesCubit() : Cubit(BonusEpisodesInitial{}) {}
  // Never fails: a failure with nothing shown is BonusEpisodesError.
  engine::Future<void> loadBonusEpisodes();
};

}  // namespace app

ENGINE_CUBIT_EXTERN(app::BonusEpisodesState);
ENGINE_BLOC_PROVIDER_EXTERN(app::BonusEpisodesCubit);
ENGINE_BLOC_VIEWS_EXTERN(app::BonusEpisodesCubit);
