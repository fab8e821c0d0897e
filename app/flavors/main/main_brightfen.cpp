/*
 * Assembles the edition's configuration record and starts the app with it. The helpers at the top
 * make navigation entries, drawer items and input styles; brightfenConfig combines them with the
 * views and the addresses from the settings into one FlavorConfig. main_brightfen runs the steps
 * in a fixed order, settings first, then the time source, the configuration and the common start,
 * since later steps read what earlier ones installed.
 */
#include "app/flavors/main/main_brightfen.h"

#include "app/config/default_config.h"
#include "app/flavors/main/brightfen_views.h"
#include "app/main.h"
#include "app/models/tiles/tile_style.h"
#include "platform/network_time/network_time.h"

namespace app::flavors {

namespace brightfen {

namespace {

// Sets the three values the entries here differ in; the other fields keep ScreenTarget's defaults
// unless the caller changes them afterwards, as downloads() does with the tab.
ScreenTarget page(AppScreen screen, std::optional<std::string> title = std::nullopt, bool showAppBar = true) {
  ScreenTarget target;
  target.screen = screen;
  target.title = std::move(title);
  target.showAppBar = showAppBar;
  return target;
}

BottomNavItem item(std::string label, EditionFile icon, ScreenTarget target) {
  // The icon path is resolved from the alias, so entries can be made while no FlavorConfig exists
  // yet.
  return {std::move(label), asset(icon), std::move(target)};
}

BottomNavItem home() { return item("Home", EditionFile::bottomNavHome, page(AppScreen::dashboard)); }
// Shared by both bottom bars, like home() and chats(), so a change to the entry shows in both.
BottomNavItem downloads() {
  auto target = page(AppScreen::downloads);
  target.initialTab = 0;
  return item("Downloads", EditionFile::bottomNavDownloads, target);
}
BottomNavItem chats() { return item("Chats", EditionFile::bottomNavHelp, page(AppScreen::chatScreen)); }

}  // namespace

// The two entries written out here turn the app bar off and appear in this bar alone; the other
// three come from the shared functions.
BottomNav bottomNav() {
  return {
      home(),
      item("My Courses", EditionFile::bottomNavCourses, page(AppScreen::myCourses, "My Courses", false)),
      item("Live Classes", EditionFile::bottomNavLiveClass, page(AppScreen::videoTimetable, "Live Classes", false)),
      downloads(),
      chats(),
  };
}

// The shorter bar leaves out My Courses and Live Classes. It goes into bottomNavReview, beside the
// full one in bottomNav.
BottomNav reviewBottomNav() { return {home(), downloads(), chats()}; }

NavDrawerItem recentUpdatesItem() {
  NavDrawerItem item;
  item.icon = "dynamic_feed";
  item.title = "Recent Updates";
  // The title is given twice, once for the drawer entry and once for the screen it opens, so a
  // rename has to touch both.
  ScreenTarget feed = page(AppScreen::feed, "Recent Updates");
  feed.courseId = "-1";  // the general feed, not a course's
  item.goTo = feed;
  item.itemType = NavDrawerItemType::none;
  return item;
}

OtpFieldStyle otpFieldStyle() {
  PinTheme pin;
  pin.width = 76;
  pin.height = 56;
  pin.textStyle.color = 0xFF606060;
  pin.textStyle.fontSize = 22;
  pin.fillColor = 0xFFF7F7F7;
  // The same border colour and fill as the registration fields use, with a smaller radius of 12
  // against their 20; the two styles are kept in step by hand.
  pin.border = OutlineBorderValue{.radius = 12, .width = 1, .color = 0xFFAEAEAE};
  return {pin};
}

InputDecorationValue registrationInputFieldStyle() {
  InputDecorationValue decoration;
  decoration.fillColor = 0xFFF7F7F7;
  decoration.hintColor = 0xFF606060;
  decoration.counterText = "";
  decoration.border = OutlineBorderValue{.radius = 20, .width = 1, .color = 0xFFAEAEAE};
  return decoration;
}

}  // namespace brightfen

// Runs before the record is installed, so nothing called from here may read
// FlavorConfig::instance(). Values come from the settings passed in or are fixed here, and a field
// not assigned keeps the record's default.
FlavorConfig brightfenConfig(const EditionSettings& settings) {
  FlavorConfig c;
  // Identity, addresses and accounts.
  c.flavor = Flavors::brightfen;
  c.appType = AppType::mirelo;
  // More than a label: it also picks the asset folder and, by default, names the edition's
  // Firebase app, so changing it moves all of these together.
  c.alias = brightfen::alias;
  c.appTitle = "BRIGHTFEN";
  c.appId = settings.appId;
  c.razorPayApi = settings.razorPayApi;
  c.dynamicLinkDomain = settings.dynamicLinkDomain;
  c.baseUrl = settings.apiBaseUrl;
  // Both base addresses come from one setting, so in this edition they cannot differ.
  c.baseUrlAlias = settings.apiBaseUrl;
  c.firebaseUrl = settings.firebaseUrl;
  c.firebaseOptions = settings.firebaseOptions;
  c.websiteDomainUrl = settings.websiteDomainUrl;
  c.termsAndConditionsLink = settings.termsAndConditionsLink;
  c.whatsappInHelpLabel = "Whatsapp";
  c.customHelpChatMessage = "Write to us we will get back to you";

  // Colours, fonts and shapes.
  c.primaryColor = 0xFF009967;
  c.secondaryColor = argb::white;
  c.primaryTextColor = argb::white;
  c.bottomNavItemColor = 0xFF009967;
  c.bottomNavUnselectedItemColor = argb::black;
  c.bottomNavBackgroundColor = argb::transparent;
  c.bottomNavReviewBackgroundColor = argb::white;
  c.navDrawerColor = argb::white;
  c.navDrawerHeaderTextColor = argb::black;
  // The same green as the middle stop of the sign-in header's gradient in the views, repeated as a
  // literal.
  c.homeAppBarColor = 0xFF0D6345;
  c.homeAppBarIconColor = argb::white;
  c.defaultAppBarIconColor = argb::white;
  c.openingTextColor = argb::black;
  c.cursorColor = 0xFF606060;
  // The values are colour, size and weight in that order; an empty one leaves that property unset,
  // as here for both size and weight.
  c.inputFieldTextStyle = TextStyleValue{0xFF606060, std::nullopt, std::nullopt};
  c.userNameTextStyle = TextStyleValue{0xFF787878, 16.0, std::nullopt};
  c.testimonialsTitleStyle = TextStyleValue{argb::black, 18.0, 600};
  c.fontFamily = Fonts::poppins;
  c.buttonRadius = 20.0;
  c.tabLayoutConfig = TabLayoutConfig{};

  // Splash.
  c.isSplashFull = true;
  c.splashDuration = 1500.0;

  // Navigation, app bar and drawer.
  c.bottomNav = brightfen::bottomNav();
  c.bottomNavReview = brightfen::reviewBottomNav();
  // The edition supplies just its own entry; DefaultConfig::navItems returns the complete list.
  c.navDrawerItems = DefaultConfig::navItems({brightfen::recentUpdatesItem()});
  c.useDefaultHomeAppbar = true;
  c.dashboardAppLogoInCenter = true;
  c.showUserName = true;

  // Home dashboard and tiles.
  c.theme = Themes::themeTessivar;
  c.enableAppSettings = true;
  c.secondaryHomeConfig = SecondaryHomeConfig{};
  c.tileStyle = std::make_shared<const TileStyle>(TileStyle::defaultStyle());
  c.tileWidth = {20, 23};
  c.tileHeight = {12, 15};
  c.tileSpan = {1, 1};
  c.tileSpanReview = {1, 1};
  c.tileScrollDirection = Axis::horizontal;
  c.customTileSequence = {TileType::folderFilter1, TileType::folderFilter2, TileType::folderFilter3,
                          TileType::folderFilter4};
  c.showDashboardBanner = true;
  // The view is created here, once, and kept in the record, so it must not depend on any screen's
  // state.
  c.customWidgetsOnDashboardAboveTiles = {brightfen::allCategoriesTitle()};
  c.customWidgetsOnBottomOfDashboard = {brightfen::buildBottomWidget()};
  c.myZoneConfig = {.hasLiveAndUpcoming = true, .hasCourses = true, .hasTests = true};
  c.socialLinksTitle = "Follow us";
  c.showSocialLinksTitle = true;
  c.testimonialsTitle = "Testimonials";
  c.testPassTileAfterPurchase = true;

  // Sign-in, registration and profile.
  c.customLoginWidget = brightfen::buildCustomheaderWidget("Login");
  c.loginScreenLabelWidget = brightfen::loginScreenLabelWidget();
  c.customLoginWidgetAlignment = AlignmentValue::topCenter();
  c.customOtpWidget = brightfen::buildCustomheaderWidget("Verification");
  c.otpPageHeaderTitle = brightfen::otpPageHeaderTitle();
  c.registrationPageHeader = brightfen::buildCustomregisterWidget();
  c.otpFieldStyle = brightfen::otpFieldStyle();
  c.registrationInputFieldStyle = brightfen::registrationInputFieldStyle();
  c.hideToolbarFromLoginAndRegistration = true;
  c.allowInternationalPhoneNumberForLogin = true;
  c.enableEmailSignUp = true;
  c.termsAndConditionsInRegistration = true;
  c.showStateInRegistration = true;
  c.profileUpdateRestriction = true;

  // Courses and content.
  c.courseTabOrdering = DefaultConfig::courseTabOrdering();
  c.dateTimeInRecorded = true;
  c.vodTitle = "VOD";
  c.separatePreviousLiveSessionsTab = true;
  // Fields not named in this list keep their defaults, as in myZoneConfig above.
  c.freeCourseConfig = {.showLive = true, .showRecorded = true};
  c.purchaseCourseMessage = "Purchase the course to view this content";
  c.externalBooksCardButtonTitle = "View";

  // Media and downloads.
  c.inPlayerQualityUpdate = true;
  c.noDownloadedVideosMessage = "You have no videos downloaded at the moment";

  // Community, chats and notifications.
  c.voiceMessageInChats = true;
  c.allowAttachmentsInChats = true;
  c.isClientSideLoggingEnabled = false;
  return c;
}

namespace {

// A test's start checks the device clock against the edition's time server. A server that
// does not answer in a few seconds fails the check rather than leaving the start pending.
void installNetworkTime(const EditionSettings& settings) {
  // The parse of the server setting happens inside the try, so a malformed address is caught here
  // and the app still starts.
  try {
    platform::installNetworkTime(std::make_shared<platform::SntpClient>(
        platform::SntpServer::parse(settings.networkTimeServer), std::chrono::seconds(5)));
  } catch (const platform::NetworkTimeError&) {
    // A malformed setting leaves no source: every start then ends as without network.
  }
}

}  // namespace

void main_brightfen(const std::filesystem::path& bundleDir, RunApp runApp) {
  // Comes first because both following lines read EditionSettings::current(). An exception from
  // loading leaves the function before anything is installed.
  EditionSettings::install(EditionSettings::loadDefault(bundleDir));
  installNetworkTime(EditionSettings::current());
  // The record must exist before the common start, as code reached from there may ask for
  // FlavorConfig::instance().
  FlavorConfig::create(brightfenConfig(EditionSettings::current()));
  // Detached, so this function returns while the start is still going on, and a later failure of
  // it does not reach the caller.
  mainCommon(std::move(runApp)).detach();
}

}  // namespace app::flavors
