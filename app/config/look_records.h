#pragma once

#include <string>

#include "app/config/style_values.h"

namespace app {

// Small constant looks of single features. The features that read them decide this edition's
// behaviour; a record carries only the values the edition gives (texts, list directions). Fields
// are added with the feature that reads them.
struct AppThemeConfig {};
struct PrimaryButtonConfig {};
struct NoDataConfig {};
struct NavDrawerConfig {};
struct RecentCoursesConfig {
  std::string title = "Featured Courses";
  Axis listDirection = Axis::horizontal;
};
struct AppCategoryConfig {
  std::string title = "Select Category";
};
struct QuickLinksConfig {};
struct AdditionalRegistrationFieldsData {};
struct FolderCourseStyleConfig {
  bool firstSwitch = false;
  std::string contentTitle = "Content";
  std::string overviewTitle = "Overview";
  std::string liveTitle = "Live";
  std::string coursesTitle = "Courses";
  std::string demoTitle = "Demo";
  std::string testsTitle = "Tests";
  std::string feedTitle = "Feed";
  std::string telegramTitle = "Telegram";
  std::string allDoubtsTitle = "All Doubts";
  std::string myDoubtsTitle = "My Doubts";
  std::string groupsTitle = "Groups";
  bool lastSwitch = false;
};
struct FolderLevelCourseCardConfig {};
struct MyCourseCardConfig {};
struct FolderCourseContentConfig {};
struct NotesCardConfig {};
struct JobVacancyCardConfig {
  Axis listDirection = Axis::vertical;
};
struct ExternalBookConfig {};
struct VideoTimeTableCardConfig {};
struct MarkAsCompleteConfig {};
struct PlayerThemeConfig {};
struct DownloadCardConfig {};
struct DownloadPopupConfig {};
struct DeleteVideoPopupConfig {};
struct TestSeriesConfig {};
// The look of test-pass screens: the accent of bands, buttons and selected categories, and the
// light tint of their cards.
struct TestPassConfig {
  Argb accentColor = 0xFFFF7F0F;
  Argb cardTint = 0xFFFBE9DB;
};
struct OmrTestResultConfig {};
struct SubscriptionModelConfig {};
struct MyPurchasesConfig {};
struct PaymentDialogThemeConfig {};
struct ProductOrderConfig {
  std::string postOfficeText = "Post Office";
};
struct FeaturedDiscountCardConfig {};
struct HelpChatsConfig {};
struct RecordedVideoCommentConfig {};
struct NotificationThemeConfig {};

}  // namespace app
