/*
 * Keeps one process-wide list of asset sets, unique by name, with a counter that tells readers
 * when to fetch it again.
 */
#include "engine/widgets/web_assets.h"

#include <algorithm>
#include <mutex>

namespace engine {

namespace {

struct Served {
  std::mutex mutex;
  std::vector<WebAssets> sets;
  int generation = 0;
};

Served& served() {
  static Served state;
  return state;
}

}  // namespace

void serveWebAssets(WebAssets assets) {
  auto& state = served();
  std::lock_guard lock(state.mutex);
  auto same = std::find_if(state.sets.begin(), state.sets.end(), [&](const WebAssets& set) { return set.name == assets.name; });
  // Serving an identical set again leaves the generation alone, so readers see no change.
  if (same != state.sets.end() && *same == assets) return;
  if (same != state.sets.end())
    *same = std::move(assets);
  else
    state.sets.push_back(std::move(assets));
  ++state.generation;
}

// Returns a copy, which the caller can read after the lock is released.
std::vector<WebAssets> servedWebAssets() {
  auto& state = served();
  std::lock_guard lock(state.mutex);
  return state.sets;
}

int webAssetsGeneration() {
  auto& state = served();
  std::lock_guard lock(state.mutex);
  return state.generation;
}

}  // namespace engine
