/*
 * Decides what differs between editions and looks, and returns each choice as plain data for the
 * view layer to build. Each decision reads the shared FlavorConfig instance: the edition number
 * picks screens and cards, the look number picks the tab bar, the course overview and the login
 * button, and a few styles copy configured values directly. An edition or look without a case of
 * its own gets the standard choice. Most answers are worked out afresh on each call, but the
 * heading and primary button styles are built once and kept.
 */
#include "app/helpers/style_helper.h"

#include <algorithm>
#include <array>

#include "app/config/app_colors.h"
#include "app/config/flavor_config.h"

namespace app {

namespace {

const FlavorConfig& config() { return FlavorConfig::instance(); }
int edition() { return flavorIndex(config().flavor); }
int look() { return themeIndex(config().theme); }

// The styled opening takes the "Sign Up" text colour, its border (the text colour when not
// given) and its background (transparent when not given).
WelcomeScreenChoice pemblosar(Argb text, std::optional<Argb> border = {}, std::optional<Argb> background = {}) {
  // Edition 324 passes only 0xFFD12C29, so its text and border share that colour over a
  // transparent background.
  return {WelcomeScreen::pemblosarStyleOpening, text, border.value_or(text), background.value_or(argb::transparent)};
}

}  // namespace

WelcomeScreenChoice StyleHelper::getCustomWelcomeScreen() {
  // These editions differ from the default only by white text and border, so they sit in a table
  // instead of the switch. The table is searched first, so a number added to both places would
  // never reach its case.
  static constexpr std::array<int, 13> whiteStyled = {5, 154, 177, 270, 279, 295, 323, 325, 369, 375, 383, 393, 435};
  const int position = edition();
  if (std::find(whiteStyled.begin(), whiteStyled.end(), position) != whiteStyled.end()) return pemblosar(argb::white);
  switch (position) {
    case 273:
    case 438: return pemblosar(argb::black);
    case 320: return pemblosar(0xFF0654B1, 0xFFAEAEAE, argb::white);
    case 324: return pemblosar(0xFFD12C29);
    case 356: return pemblosar(0xFF07238E, argb::black, argb::white);
    case 371: return pemblosar(0xFF8A6791, 0xFF8A6791);
    case 408: return pemblosar(0xFF986C44, 0xFF986C44);
    case 449: return pemblosar(0xFF7244FD, 0xFF7244FD, argb::white);
    // Only the text colour is set for this opening. The border and background stay empty rather
    // than falling back to the text colour and transparent, because pemblosar is not used here.
    case 300:
    case 312:
    case 361: return {WelcomeScreen::yembroskStyleOpening, argb::black, std::nullopt, std::nullopt};
    case 313:
    case 398: return {WelcomeScreen::quintaveoLoginOnboarding, std::nullopt, std::nullopt, std::nullopt};
    case 247: return {WelcomeScreen::ostravelleWelcomeScreen, std::nullopt, std::nullopt, std::nullopt};
    case 417: return {WelcomeScreen::saldremontWelcomeScreen, std::nullopt, std::nullopt, std::nullopt};
    case 419: return {WelcomeScreen::rembroviWelcomeScreen, std::nullopt, std::nullopt, std::nullopt};
    case 442: return {WelcomeScreen::trevolaskoLoginOnboarding, std::nullopt, std::nullopt, std::nullopt};
    default: return {WelcomeScreen::opening, std::nullopt, std::nullopt, std::nullopt};
  }
}

PaymentSuccessScreen StyleHelper::getPaymentSuccessScreen() {
  // Edition 247 is tested on its own here, in the welcome switch, for the video disclaimer and for
  // the leading folder-course widget. Moving that edition to another number means changing all
  // four.
  return edition() == 247 ? PaymentSuccessScreen::ostravellePostPaymentCongratulations : PaymentSuccessScreen::home;
}

bool StyleHelper::hasVideoDisclaimerScreen() { return edition() == 247; }

std::optional<ConnectYouTubeWidgetArgs> StyleHelper::getLeadingCustomWidgetForFolderCourses() {
  if (edition() == 247) return ConnectYouTubeWidgetArgs{"2", "2"};
  return std::nullopt;
}

namespace {
// Shared by the featured-video and quick-links hooks, so an edition has the same family in both
// places.
CardFamily cardFamily() {
  switch (edition()) {
    case 417: return CardFamily::saldremont;
    case 419: return CardFamily::rembrovi;
    default: return CardFamily::standard;
  }
}
}  // namespace

CardFamily StyleHelper::getFeaturedVideoCard() { return cardFamily(); }
CardFamily StyleHelper::getQuickLinksCard() { return cardFamily(); }

FolderLevelCourseCardChoice StyleHelper::getFolderLevelCourseCard(const std::string& initialParentId) {
  switch (edition()) {
    case 398: return {FolderLevelCourseCard::quintaveoFolderLevelCourseTile, initialParentId, std::nullopt};
    // Edition 444 shares the tile of 398 and adds a button label, but getSubFolderContentScreen
    // still gives it the standard sub-folder screen.
    case 444: return {FolderLevelCourseCard::quintaveoFolderLevelCourseTile, initialParentId, "Explore"};
    // Every other edition opens the course from the top folder, whatever the caller passed.
    default: return {FolderLevelCourseCard::folderLevelCourseTile, "-1", std::nullopt};
  }
}

SubFolderContentScreenKind StyleHelper::getSubFolderContentScreen() {
  return edition() == 398 ? SubFolderContentScreenKind::quintaveoSubFolderContentScreen
                          : SubFolderContentScreenKind::subFolderContentScreen;
}

FolderCourseTabBarChoice StyleHelper::getFolderCourseTabBar() {
  // The empty choice means the plain scrollable bar. The test is on the look, not the edition, and
  // matches the one in getCustomCourseOverviewScreen, so the bar and the overview screen switch
  // together.
  if (look() == 22) return {};
  // The four colours have no initial value in the struct, so each must be set before the return.
  // Inset, weights, border, height and timing keep the defaults declared there.
  ButtonTabBarLook buttons;
  // The edition's selected-tab colour wins over the standard black.
  buttons.selectedBackground = config().folderCourseSelectedTabColor.value_or(AppColors::primaryColor);
  buttons.selectedLabel = AppColors::onPrimaryColor;
  buttons.unselectedBackground = AppColors::secondaryColor;
  buttons.unselectedLabel = AppColors::onSecondaryColor;
  return {buttons};
}

CourseOverviewScreen StyleHelper::getCustomCourseOverviewScreen() {
  return look() == 22 ? CourseOverviewScreen::quintaveoFolderCourseOverview
                      : CourseOverviewScreen::folderLevelCourseOverViewScreen;
}

// Starts from a default style and fills in only what the look changes. A field left empty, such as
// elevation for looks 14, 24, 66, 80 and 81, leaves that property to the toolkit.
ButtonStyleValue StyleHelper::loginButtonStyle() {
  const auto& c = config();
  ButtonStyleValue style;
  switch (look()) {
    case 14:
    case 80:
      style.background = c.primaryColor;
      style.cornerRadius = 12;
      // The outline repeats the corner radius of 12 so that the border follows the button's edge;
      // change both together.
      style.border = OutlineBorderValue{.radius = 12, .width = 1, .color = argb::white};
      break;
    case 24:
      style.background = c.secondaryColor;
      style.cornerRadius = 25;
      break;
    case 66:
      style.background = c.secondaryColor;
      style.cornerRadius = 25;
      style.labelWeight = 700;
      break;
    case 81:
      style.background = 0xFFFF7500;
      style.cornerRadius = 25;
      break;
    case 82:
      style.background = 0xFFEDEAE2;
      style.cornerRadius = c.buttonRadius;
      style.elevation = 4;
      break;
    default:
      style.background = c.primaryColor;
      style.cornerRadius = c.buttonRadius;
      style.elevation = 5;
  }
  return style;
}

// Built on the first call and kept for the life of the program, so the reference stays valid. The
// configuration must be settled before that call, since later changes to it do not reach this
// style.
const TextStyleValue& StyleHelper::mainHeadingStyle() {
  static const TextStyleValue style{config().defaultAppBarIconColor, 22.0, 500};
  return style;
}

const ButtonStyleValue& StyleHelper::primaryButtonStyle() {
  // Kept from the first call like the heading style. The values are positional: background, corner
  // radius, elevation, border, label weight, so the order must follow the struct's fields.
  static const ButtonStyleValue style{config().primaryColor, config().buttonRadius, std::nullopt, std::nullopt,
                                      std::nullopt};
  return style;
}

std::optional<LinearGradientValue> StyleHelper::enhanceButtonStyle() { return config().buttonGradient; }

Insets StyleHelper::overAllPadding() { return config().overAllPadding.value_or(Insets::symmetric(15, 5)); }

}  // namespace app
