/*
 * Turns the server's configuration into the settings the app reads, and supplies the fixed
 * defaults that need no server. A fetched configuration is held in the shared FlavorConfig, passed
 * to local storage, and its course settings are then copied into plain FlavorConfig fields. The
 * referer lookup reads the held object directly and falls back to the edition settings, so that
 * path needs them installed. The drawer and the tab ordering are built from constants, plus the
 * entries an edition passes in.
 */
#include "app/config/default_config.h"

#include "app/api/network_helper.h"
#include "app/config/edition_settings.h"
#include "app/config/flavor_config.h"
#include "app/helpers/asset_helper.h"
#include "app/helpers/empty_tests.h"
#include "app/helpers/error_text.h"
#include "app/helpers/logging.h"
#include "app/models/config/configuration_model.h"
#include "app/models/home/social_link_model.h"
#include "app/models/json.h"
#include "app/storage/local_repo.h"

namespace app {

bool DefaultConfig::inReviewMode() {
  const auto& config = FlavorConfig::instance();
  return config.testMode || config.guestMode;
}

engine::Future<void> DefaultConfig::handleRemoteAppConfiguration() {
  auto configuration = std::make_shared<const ConfigurationModel>(co_await NetworkHelper().getConfiguration());
  // The held pointer and the local one share one const object, so the two steps below read exactly
  // what FlavorConfig now holds.
  FlavorConfig::instance().remoteAppConfig = configuration;
  storage::LocalRepo().setConfiguration(*configuration);
  setConfigurationDataToFlavorConfig(*configuration);
}

engine::Future<void> DefaultConfig::handleMyCourses() {
  storage::LocalRepo repo;
  try {
    const std::string userId = co_await repo.getUserId();
    // Leaves before the request is built, so the server is not asked for courses without a user
    // id.
    if (UIHelper::isStringNOE(userId)) co_return;
    models::Json queries{{"userid", userId}};  // named: a braced value inside co_await is unsafe on g++ 12
    auto courses = co_await NetworkHelper().getMyCourse(std::move(queries));
    // Reached only once the fetch has succeeded, which is why a failed request cannot replace the
    // stored list.
    co_await repo.setMyCourses(std::move(courses));
  } catch (...) {
    // The exception has to be turned into text inside the handler, because
    // std::current_exception() is empty once the handler has ended.
    dLog("handleMyCourses - " + errorText(std::current_exception()));
  }
}

void DefaultConfig::setConfigurationDataToFlavorConfig(const ConfigurationModel& configuration) {
  const auto& course = configuration.courseRemoteConfig;
  auto& config = FlavorConfig::instance();
  // The fallback covers an absent title only: a title that is present but empty is kept as "".
  config.vodTitle = course.VOD_TITLE.value_or("VOD");
  // One server value drives both date-time switches. Other text, such as "0" or "true", gives
  // false.
  const bool dateTime = course.SHOW_DATE_TIME_IN_PAID_COURSE_RECORD_ADAPTER == "1";
  config.showDateTimeInCourseContent = dateTime;
  config.dateTimeInRecorded = dateTime;
  config.showCourseValidityInDescription = course.ENABLE_COURSE_VALIDITY == "1";
}

void DefaultConfig::setSocialLinksToFlavorConfig(const std::vector<SocialLinkModel>& links) {
  auto& config = FlavorConfig::instance();
  // The links {whatsapp "a", phone without url, whatsapp "b"} leave whatsappInHelp at "b" and
  // phoneNumber at "". A kind that does not occur in the list keeps its earlier value.
  for (const auto& link : links) {
    if (link.type == SocialLinkType::whatsapp) config.whatsappInHelp = link.url.value_or("");
    if (link.type == SocialLinkType::phone) config.phoneNumber = link.url.value_or("");
  }
}

engine::Future<bool> DefaultConfig::getDownlaodClear() { return storage::LocalRepo::removesDownloadsOnLogout(); }

std::map<std::string, std::string> DefaultConfig::getRefererHeader() {
  const auto& configuration = FlavorConfig::instance().remoteAppConfig;
  // The pointer may be null, so it is tested before the field is read.
  if (configuration && configuration->basicRemoteConfig.PLAYER_REFERAL_CODE)
    return {{"Referer", *configuration->basicRemoteConfig.PLAYER_REFERAL_CODE}};
  // EditionSettings::current() throws when no settings are installed. Only this fallback touches
  // it; a configured code returns earlier.
  return {{"Referer", EditionSettings::current().defaultPlayerReferer}};
}

// The lone co_return makes the body a coroutine, which gives the caller a future to await although
// no work is done.
engine::Future<void> DefaultConfig::handleCustomAppSetupRequirements() { co_return; }

std::vector<NavDrawerItem> DefaultConfig::navItems(const std::vector<NavDrawerItem>& editionItems) {
  // The helpers take an item by value and return the changed copy, so calls nest: entry() makes
  // the base item, and the wrappers add an image, a target or colours.
  auto entry = [](std::string title, NavDrawerItemType type, bool showInTestMode) {
    NavDrawerItem item;
    item.title = std::move(title);
    item.itemType = type;
    item.showInTestMode = showInTestMode;
    return item;
  };
  auto withImage = [](NavDrawerItem item, const AssetImage& asset) {
    item.leadingAsset = asset.path;
    return item;
  };
  auto opening = [](NavDrawerItem item, AppScreen screen, std::optional<std::string> title) {
    ScreenTarget target;
    target.screen = screen;
    target.title = std::move(title);
    item.goTo = target;
    return item;
  };
  auto inBlack = [](NavDrawerItem item) {
    item.color = argb::black;
    item.itemTextColor = argb::black;
    return item;
  };
  using Type = NavDrawerItemType;

  std::vector<NavDrawerItem> items;
  items.push_back(withImage(entry("Home", Type::home, true), AssetHelper::drawerHome()));
  items.push_back(opening(withImage(entry("My Zone", Type::none, false), AssetHelper::drawerMyZone()),
                          AppScreen::myZone, "My Zone"));
  items.push_back(opening(withImage(entry("Purchases", Type::none, false), AssetHelper::drawerPurchases()),
                          AppScreen::myPurchases, "Purchases"));
  // This entry sets `icon` where the other standard ones set `leadingAsset`. With nullopt as title
  // its target carries no title of its own.
  auto selectClass = opening(entry("Select Class", Type::appCategory, false), AppScreen::appCategories, std::nullopt);
  selectClass.icon = "class_outlined";
  items.push_back(selectClass);
  items.push_back(opening(withImage(entry("Profile", Type::none, true), AssetHelper::drawerSetting()),
                          AppScreen::setting, std::nullopt));
  // Inserted as one block in the given order, so Rate, Share and Logout stay at the end whatever
  // the edition adds.
  items.insert(items.end(), editionItems.begin(), editionItems.end());
  items.push_back(inBlack(withImage(entry("Rate", Type::rate, false), AssetHelper::drawerRate())));
  items.push_back(inBlack(withImage(entry("Share", Type::share, false), AssetHelper::drawerShare())));
  items.push_back(inBlack(withImage(entry("Logout", Type::logout, true), AssetHelper::drawerLogout())));
  return items;
}

const CourseTabOrdering& DefaultConfig::courseTabOrdering() {
  // Built on the first call and kept for the whole run, so the returned reference stays valid.
  // Initialisation of a function-local static is thread-safe.
  static const CourseTabOrdering ordering = [] {
    CourseTabOrdering o;
    // Indexes count from 0, so 0, 1 and 11 are the switches numbered 1, 2 and 12 in the header.
    o.switches[0] = o.switches[1] = o.switches[11] = true;
    for (int i = 0; i < static_cast<int>(o.positions.size()); ++i) o.positions[i] = i;
    return o;
  }();
  return ordering;
}

}  // namespace app
