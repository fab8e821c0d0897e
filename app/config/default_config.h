#pragma once

#include <map>
#include <string>
#include <vector>

#include "app/config/course_tab_ordering.h"
#include "app/config/edition_elements.h"
#include "app/config/secondary_home_config.h"
#include "app/models/tiles/paid_tiles.h"
#include "app/models/tiles/tile_map.h"
#include "engine/core/future.h"
#include "engine/views/build_context.h"

namespace app {

struct ConfigurationModel;
struct SocialLinkModel;

// Rules and defaults shared by every edition. The remaining rules (default tiles) join here with
// their features.
class DefaultConfig {
 public:
  DefaultConfig() = delete;

  // Review mode: a tester or a guest session. Read afresh on every call.
  static bool inReviewMode();

  // Fetches the remote configuration, holds it in FlavorConfig, stores it and copies its course
  // settings. A failed fetch reaches the caller with nothing changed.
  static engine::Future<void> handleRemoteAppConfiguration();
  // Refreshes the stored list of the student's bought courses. Does nothing without a stored
  // user id; never fails: a failure is logged and the stored list stays as it was.
  static engine::Future<void> handleMyCourses();
  // vodTitle ("VOD" without VOD_TITLE), both date-time switches and the validity switch; only the
  // text "1" turns a switch on, and every run overwrites what the edition set at build time.
  static void setConfigurationDataToFlavorConfig(const ConfigurationModel& configuration);
  // The help WhatsApp entry and the call-us number from the loaded social links: the last
  // WHATSAPP and PHONE link win ("" for a link without address); an empty list changes nothing.
  static void setSocialLinksToFlavorConfig(const std::vector<SocialLinkModel>& links);

  // Whether a sign-out deletes the downloads: yes unless the configuration (held or stored) says
  // REMOVE_DOWNLOAD_ON_LOGOUT "0".
  static engine::Future<bool> getDownlaodClear();
  // {"Referer": …} for players and web pages: the held configuration's PLAYER_REFERAL_CODE when
  // present (an empty one stays empty), else the edition's default player address.
  static std::map<std::string, std::string> getRefererHeader();
  // This edition has no set-up step after the app settings load.
  static engine::Future<void> handleCustomAppSetupRequirements();

  // The built-in home tiles, which review mode shows: 45 kinds in their fixed order, each tile
  // new and carrying the screen it opens.
  static TileMap defaultHomeTiles(const SecondaryHomeConfig& config);
  // The screen a tile of the remote app settings opens; none for a kind without one.
  static engine::ViewRef getScreenByTileTypeForRemoteAppSettings(const TileModel& tile);
  // A folder-filter tile's list: by its exam when it has one, else by its folder, else the root.
  static engine::ViewRef _getFolderFilterScreen(const TileModel& tile);
  // Opens a tapped tile's screen. A web-link tile opens outside the app when the remote
  // configuration says OPEN_TILE_URL_IN_EXTERNAL "1" ("No URL found" without an address).
  static engine::Future<void> handleTilesNavigation(engine::BuildContext& context, TileModel tile);

  // The tiles hidden in review mode.
  static const decltype(app::paidTiles)& paidTiles() { return app::paidTiles; }

  // The side drawer: the standard entries with the edition's own ones after "Profile".
  static std::vector<NavDrawerItem> navItems(const std::vector<NavDrawerItem>& editionItems);

  // Switches 1, 2 and 12 on, positions 0 … 11, no custom VOD labels.
  static const CourseTabOrdering& courseTabOrdering();
};

}  // namespace app
