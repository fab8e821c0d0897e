#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/config/application_types.h"
#include "app/config/course_tab_ordering.h"
#include "app/config/edition_elements.h"
#include "app/config/edition_settings.h"
#include "app/config/fonts.h"
#include "app/config/look_records.h"
#include "app/config/secondary_home_config.h"
#include "app/config/style_records.h"
#include "app/config/style_values.h"
#include "app/config/themes.h"
#include "app/config/tile_type.h"
#include "app/models/tests/question_details.h"
#include "app/config/tile_visibility_rules.h"
#include "engine/views/view.h"
#include "engine/widgets/content.h"

namespace app {

// Records of other features that the configuration holds; each is defined with its feature.
struct ConfigurationModel;      // the remote configuration document
struct TileStyle;               // look of a home tile
struct TileModel;               // one home tile
struct SocialLinkModel;         // one social link

// The editions of the platform. Code that differs by edition compares positions
// (`flavorIndex`); only the editions the app names have a name here.
enum class Flavors : int {
  ostravelle = 247,
  brightfen = 435,
};

// Positions 0 … 450: the highest that the edition tables name is 449, and one edition follows it.
inline constexpr int flavorCount = 451;

constexpr int flavorIndex(Flavors flavor) { return static_cast<int>(flavor); }
// Throws std::out_of_range outside 0 … flavorCount-1.
Flavors flavorAt(int index);
// "Flavors.brightfen"; editions without a name here read "Flavors.flavor<position>".
std::string toString(Flavors flavor);

// The one record that makes this build the edition: identity, addresses, looks, navigation,
// tiles, switches and the few values that change at run time (marked "run time" below; nothing
// else changes after start). Fields the edition leaves out start empty and their readers use
// their own defaults.
//
// The edition entry point fills it once through `create`; every reader takes `instance()`.
// Everything runs on the UI thread, so readers see a change with their next read.
struct FlavorConfig {
  // Identity, addresses and accounts.
  Flavors flavor = Flavors::brightfen;
  AppType appType = AppType::mirelo;
  std::string alias;
  std::string appTitle;
  std::string packageName;               // run time: the splash fills it when empty
  std::string appId;
  std::optional<std::int64_t> appVersion;  // run time: set once by getAppVersion/setAppVersion
  std::string baseUrl;                   // run time
  std::string baseUrlAlias;              // run time (multi-institute sign-in)
  std::optional<std::string> alternateBaseUrl;      // run time (multi-institute sign-in)
  std::string firebaseUrl;                           // run time (multi-institute sign-in)
  std::optional<std::string> temporaryFirebaseUrl;  // run time (linked courses)
  std::optional<std::string> currentLinkedCourseId;  // run time (linked courses)
  FirebaseOptions firebaseOptions;
  std::string razorPayApi;
  std::string websiteDomainUrl;
  std::string termsAndConditionsLink;
  // The edition's membership-subscription site, whose terms and privacy pages its welcome screen
  // links to; none in this edition.
  std::string membershipSiteUrl;
  std::string dynamicLinkDomain;
  std::optional<std::map<std::string, std::string>> customRequestHeaderForOpeningLinks;
  std::string whatsappInHelp;  // run time (social links)
  std::string whatsappInHelpLabel;
  std::string phoneNumber;  // run time (social links)
  // The maker's test account that sees the dashboard's notification test button in a
  // development build; this edition sets none.
  std::string debugAccountEmail;

  // Run-time state.
  bool guestMode = false;
  bool testMode = false;
  std::shared_ptr<const ConfigurationModel> remoteAppConfig;
  std::optional<std::string> reviewAuthToken;
  std::optional<std::string> reviewAuthId;
  std::vector<models::QuestionDetails> savedQuestionsList;  // the student's saved questions
  std::string customHelpChatMessage;

  // Colours, fonts and shapes.
  Argb primaryColor = argb::black;
  Argb secondaryColor = argb::white;
  Argb primaryTextColor = argb::white;
  Argb bottomNavItemColor = argb::black;
  Argb bottomNavUnselectedItemColor = argb::black;
  Argb bottomNavBackgroundColor = argb::transparent;
  Argb bottomNavReviewBackgroundColor = argb::white;
  Argb navDrawerColor = argb::white;
  Argb navDrawerHeaderTextColor = argb::black;
  Argb homeAppBarColor = argb::black;
  Argb homeAppBarIconColor = argb::white;
  Argb defaultAppBarIconColor = argb::white;
  Argb openingTextColor = argb::black;
  Argb cursorColor = argb::black;
  std::optional<TextStyleValue> inputFieldTextStyle;
  std::optional<TextStyleValue> userNameTextStyle;
  std::optional<TextStyleValue> testimonialsTitleStyle;
  Fonts fontFamily = Fonts::poppins;
  double buttonRadius = 0;
  std::optional<LinearGradientValue> buttonGradient;
  AppThemeConfig appThemeConfig;
  PrimaryButtonConfig primaryButtonConfig;
  NoDataConfig noDataConfig;
  std::optional<TabLayoutConfig> tabLayoutConfig;

  // Splash.
  bool isSplashFull = false;
  bool enableGifOnSplash = false;
  bool enableVideoOnSplash = false;
  double splashDuration = 0;  // milliseconds
  std::optional<Argb> splashBgColor;

  // Navigation, app bar and drawer.
  BottomNav bottomNav;
  BottomNav bottomNavReview;
  std::vector<NavDrawerItem> navDrawerItems;
  NavDrawerConfig navDrawerConfig;
  bool useDefaultHomeAppbar = false;
  bool appBarIconAsImage = false;
  bool hideLogoFromAppbar = false;
  bool dashboardAppLogoInCenter = false;
  bool showUserName = false;

  // Home dashboard and tiles.
  Themes theme = Themes::themeTessivar;
  bool enableAppSettings = false;
  SecondaryHomeConfig secondaryHomeConfig;
  std::optional<SecondaryHomeConfig> testSecondaryHomeConfig;
  std::shared_ptr<const TileStyle> tileStyle;
  std::shared_ptr<const TileStyle> tileStyleReview;
  std::map<TileType, std::shared_ptr<const TileStyle>> tileWiseStyle;
  std::map<TileType, std::string> customTileIcons;  // tile type to icon asset path
  ByScreenType tileWidth;   // percent of the window height
  ByScreenType tileHeight;  // percent of the window height
  ByScreenType tileSpan;    // rows of the tile grid
  ByScreenType tileSpanReview;
  Axis tileScrollDirection = Axis::horizontal;
  std::vector<TileType> customTileSequence;
  std::vector<std::shared_ptr<const TileModel>> mainTilesConfiguration;
  std::shared_ptr<const models::TileVisibilityRules> tileVisibilityRules;  // none: every tile shows
  std::optional<double> horizontalTileSpacing;
  std::optional<double> verticalTileSpacing;
  bool useStaggeredTileBuilder = false;
  bool hideTiles = false;
  bool hideAllContentBelowTile = false;
  bool hideSlider = false;
  bool hideDashboardSliderFromTop = false;
  std::optional<double> sliderHeight;
  bool showDashboardBanner = false;
  bool showDashboardBackgroundImage = false;
  bool showHomeScreenBackgroundImage = false;
  std::optional<Insets> dashboardPadding;
  std::optional<Insets> dashboardTilePadding;
  // Edition views: built once at start, shown as they are (null: none).
  std::vector<engine::ViewRef> customWidgetsOnDashboardAboveSlider;
  std::vector<engine::ViewRef> customWidgetsOnDashboardAboveTiles;
  std::vector<engine::ViewRef> customWidgetsOnDashboardBelowTiles;
  std::vector<engine::ViewRef> customWidgetsOnBottomOfDashboard;
  bool showCustomWidgetsOnDashboardBelowTilesInReview = false;
  engine::ViewRef searchWidget;
  engine::ViewRef customHomeAppbar;
  RecentCoursesConfig recentCoursesConfig;
  MyZoneConfig myZoneConfig;
  AppCategoryConfig appCategoryConfig;
  QuickLinksConfig quickLinksConfig;
  bool openQuickLinksInExternal = false;
  bool openFeaturedClassesInExternal = false;
  std::vector<std::shared_ptr<const SocialLinkModel>> socialLinks;
  std::string socialLinksTitle;
  bool showSocialLinksTitle = false;
  std::optional<TextStyleValue> socialLinksTitleTextStyle;
  std::string testimonialsTitle;
  bool showTestimonialCardBackground = false;
  bool testPassTileAfterPurchase = false;
  bool standAloneTestPass = false;
  bool webinarFlow = false;
  bool showThumbnailsInReviewMode = false;

  // Sign-in, registration and profile.
  engine::ViewRef customLoginWidget;
  engine::ViewRef loginScreenLabelWidget;
  AlignmentValue customLoginWidgetAlignment = AlignmentValue::topCenter();
  engine::ViewRef customOtpWidget;
  engine::ViewRef otpPageHeaderTitle;
  engine::ViewRef registrationPageHeader;
  engine::ViewRef additionalTermsAndConditionCheckBoxOnSignUpScreen;
  engine::ViewRef customLoginButtonWidget;
  engine::ViewRef customLoginWidgetBelowTextFields;
  engine::ViewRef customWidgetOnLoginBelowButton;
  OtpFieldStyle otpFieldStyle;
  std::optional<InputDecorationValue> registrationInputFieldStyle;
  std::optional<TextStyleValue> inputFieldLableTextStyle;
  bool showInputFieldLabelOnRegistrationScreen = false;
  bool hideToolbarFromLoginAndRegistration = false;
  bool hideIconFromLogin = false;
  bool showOpeningBackgroundImage = false;
  bool showSocialLinksOnLogin = false;
  bool allowInternationalPhoneNumberForLogin = false;
  bool enableEmailSignUp = false;
  bool passwordInRegistration = false;
  bool termsAndConditionsInRegistration = false;
  bool showStateInRegistration = false;
  AdditionalRegistrationFieldsData additionalRegistrationFields;
  std::optional<engine::TextSpan> registrationButtonSuffix;  // a span after the sign-up button's label
  std::optional<Argb> loginButtonTextColor;
  std::optional<Argb> loginInputPopupBgColor;
  std::optional<Insets> overAllPadding;
  bool separateLoginSessionsForIOS = false;
  bool profileUpdateRestriction = false;
  bool cityInSettings = false;

  // Courses and content.
  CourseTabOrdering courseTabOrdering;
  FolderCourseStyleConfig folderCourseStyleConfig;
  std::optional<Argb> folderCourseSelectedTabColor;
  FolderLevelCourseCardConfig folderLevelCourseCardConfig;
  MyCourseCardConfig myCourseCardConfig;
  FolderCourseContentConfig folderCourseContentConfig;
  std::optional<int> folderCourseContentThumbnailFlex;
  bool dynamicFolderThumbnail = false;
  bool twoLineTitleInSubFolderContent = false;
  bool pc3CourseTopicInGrid = false;
  bool courseOverviewAfterPurchase = false;
  engine::ViewRef coursePriceSuffixInOverview;
  std::optional<std::string> buyButtonTextInCourseOverview;
  bool showCourseValidityInDescription = false;  // run time (remote configuration)
  bool showDateTimeInCourseContent = false;      // run time (remote configuration)
  bool dateTimeInRecorded = false;               // run time (remote configuration)
  std::string vodTitle;                          // run time (remote configuration)
  bool separatePreviousLiveSessionsTab = false;
  bool includeFreeClassesInLiveClass = false;
  FreeCourseConfig freeCourseConfig;
  std::string purchaseCourseMessage;
  bool notesCategorized = false;
  NotesCardConfig notesCardConfig;
  bool singleBannerInFeeds = false;
  bool enableLikeAndCommentInFeeds = false;
  JobVacancyCardConfig jobvancyCardConfig;
  bool openJobAlertInExternal = false;
  ExternalBookConfig externalBookConfig;
  std::string externalBooksCardButtonTitle;
  VideoTimeTableCardConfig videoTimeTableCardConfig;
  MarkAsCompleteConfig markAsCompleteConfig;
  bool showCoursePurchaseDisclaimer = false;

  // Media and downloads.
  bool inPlayerQualityUpdate = false;
  bool doubleTapSeekingOnPlayer = false;
  std::optional<std::string> defaultVideoPlaybackQuality;
  PlayerThemeConfig playerThemeConfig;
  bool saveRecentVideoActivity = false;
  bool enableCourseWiseDownload = false;
  bool videoDownloadButtonAsIcon = false;
  DownloadCardConfig downloadcardconfig;
  DownloadPopupConfig downloadPopupConfig;
  DeleteVideoPopupConfig deleteVideoPopupConfig;
  std::string noDownloadedVideosMessage;

  // Tests and assessments.
  TestSeriesConfig testSeriesConfig;
  TestPassConfig testPassConfig;
  bool allowExitInTest = false;
  bool showAllTabInTestResult = false;
  OmrTestResultConfig omrTestResultConfig;

  // Commerce.
  bool enableAddToCart = false;
  bool enableNewSubscriptionUI = false;
  SubscriptionModelConfig subscriptionModelConfig;
  MyPurchasesConfig myPurchasesConfig;
  PaymentDialogThemeConfig paymentDialogThemeConfig;
  ProductOrderConfig productorderconfig;
  FeaturedDiscountCardConfig featuredDiscountCardConfig;

  // Community, chats and notifications.
  HelpChatsConfig helpChatsConfig;
  bool voiceMessageInChats = false;
  bool allowAttachmentsInChats = false;
  RecordedVideoCommentConfig recordedVideoCommentConfig;
  bool enableHandraise = false;
  NotificationThemeConfig notificationThemeConfig;
  std::optional<std::string> noNotificationMessage;
  std::optional<TextStyleValue> noDataTextStyle;
  bool isClientSideLoggingEnabled = false;

  // The factory: the first call keeps `values` as the run's instance; later calls return that
  // instance unchanged and ignore their argument.
  static FlavorConfig& create(FlavorConfig values);
  // The run's instance; throws std::logic_error before `create`.
  static FlavorConfig& instance();
  static bool exists();
  // Drops the instance so that a test can create another.
  static void resetForTesting();
};

}  // namespace app
