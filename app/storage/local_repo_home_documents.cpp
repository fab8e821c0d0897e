/*
 * Turns two stored texts into models: the app settings become tiles on reading, and the social
 * links go out and come back as a JSON array. The links are read leniently, so a damaged copy
 * shows as no links instead of an error.
 */
#include "app/models/home/social_link_model.h"
#include "app/models/tiles/app_settings_tiles.h"
#include "app/storage/local_repo.h"
#include "app/storage/store_access.h"
#include "app/storage/store_keys.h"

// The app-settings tiles and the social links: the settings documents as the home reads them.
namespace app::storage {

using engine::Future;
using models::Json;
using platform::WriteCompletion;

namespace {

Future<std::vector<TileModel>> readAppSettingsTiles() {
  auto text = co_await store::textOrEmpty(keys::kAppSettingsJsonData);
  co_return tilesFromAppSettings(text);
}

// Gives the full list or nothing: if the second of three links raises JsonReadError, the first,
// already decoded, is dropped as well.
std::vector<SocialLinkModel> decodeLinks(const std::optional<std::string>& text) {
  if (UIHelper::isStringNOE(text)) return {};
  auto list = models::decodeJson(*text);
  if (!list || !list->is_array()) return {};
  std::vector<SocialLinkModel> links;
  try {
    for (const auto& element : *list) links.push_back(SocialLinkModel::fromJson(element));
  } catch (const models::JsonReadError&) {
    return {};
  }
  return links;
}

Future<std::vector<SocialLinkModel>> readSocialLinks() {
  auto text = co_await store::prefs().getText(keys::kSocialMediaLinks);
  co_return decodeLinks(text);
}

}  // namespace

Future<std::vector<TileModel>> LocalRepo::getAppSettingsData() { return readAppSettingsTiles(); }

// Replaces the stored links as a whole. An empty vector is written as an empty array, which reads
// back as no links.
Future<bool> LocalRepo::setSocialMediaLinks(std::vector<SocialLinkModel> links) {
  Json list = Json::array();
  for (const auto& link : links) list.push_back(link.toJson());
  return store::writeJson(keys::kSocialMediaLinks, list, WriteCompletion::saved);
}

Future<std::vector<SocialLinkModel>> LocalRepo::getSocialMediaLinks() { return readSocialLinks(); }

}  // namespace app::storage
