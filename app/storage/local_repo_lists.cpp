/*
 * Stores slug lists under keys the caller chooses, and the bonus episodes as one JSON object under
 * a fixed key.
 */
#include "app/storage/local_repo.h"
#include "app/storage/store_access.h"
#include "app/storage/store_keys.h"

namespace app::storage {

using engine::Future;
using models::Json;
using platform::WriteCompletion;

namespace {

// The caller gets an object or no value: absent text, text that is not JSON and JSON of another
// kind, such as an array, end the same way.
Future<std::optional<Json>> readBonusEpisodes() {
  auto text = co_await store::prefs().getText(keys::kOstravelleBonusEpisodes);
  if (!text) co_return std::nullopt;
  auto episodes = models::decodeJson(*text);
  if (!episodes || !episodes->is_object()) co_return std::nullopt;
  co_return std::move(*episodes);
}

}  // namespace

// Returns without waiting for the write; getSlugs needs the same key to find the list.
void LocalRepo::setSlugs(std::vector<std::string> topics, std::string key) {
  store::atOnce(store::prefs().set(std::move(key), std::move(topics)));
}

Future<std::optional<std::vector<std::string>>> LocalRepo::getSlugs(std::string key) {
  return store::prefs().getTextList(std::move(key));
}

Future<void> LocalRepo::setBonusEpisodes(Json episodes) {
  return store::written(store::writeJson(keys::kOstravelleBonusEpisodes, episodes, WriteCompletion::saved));
}

Future<std::optional<Json>> LocalRepo::getBonusEpisodes() { return readBonusEpisodes(); }

}  // namespace app::storage
