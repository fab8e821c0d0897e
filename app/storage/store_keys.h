#pragma once

// The keys of the local store, exactly as stored. Families put an id behind a fixed part.
namespace app::storage::keys {

// Session and user
inline constexpr const char* kAuthorization = "AUTHORIZATION";
inline constexpr const char* kUserId = "USER_ID";
inline constexpr const char* kUserName = "USER_NAME";
inline constexpr const char* kUserMobile = "USER_MOBILE";
inline constexpr const char* kUserData = "USER_DATA";
inline constexpr const char* kCd = "CD";
inline constexpr const char* kIncompleteUserData = "INCOMPLETE_USER_DATA";
inline constexpr const char* kTessivarData = "TESSIVARDATA";
inline constexpr const char* kUserProfileData = "USER_PROFILE_DATA";
inline constexpr const char* kGuestMode = "GUEST_MODE";
inline constexpr const char* kFirebaseToken = "FIREBASE_TOKEN";

// Notification history
inline constexpr const char* kPushNotifications = "push_notifications";
inline constexpr const char* kUnseenNotificationsCount = "unseen_notifications_count";
inline constexpr const char* kLastLoginUserId = "LAST_LOGIN_USER_ID";

// Download records (a task id alone is the key of its outcome)
inline constexpr const char* kDownloadVideoList = "downloadVideoList";
inline constexpr const char* kVideoHistoryList = "VIDEO_HISTORY";  // JSON array of watched videos
inline constexpr const char* kDownloadPdfList = "downloadPdfList";
inline constexpr const char* kDownloadStatus = "DOWNLOAD_STATUS";

// List caches and topic lists
inline constexpr const char* kAllCourses = "ALL_COURSES";
inline constexpr const char* kMyCourses = "MY_COURSES";
inline constexpr const char* kCourseCategories = "COURSE_CATEGORIES";
inline constexpr const char* kFolderCourseCategories = "FOLDER_COURSE_CATEGORIES";
inline constexpr const char* kAppCategoryData = "APP_CATEGORY_DATA";
inline constexpr const char* kAllTestSeries = "ALL_TEST_SERIES";
inline constexpr const char* kMyTestSeries = "MY_TEST_SERIES";
inline constexpr const char* kAttemptedTests = "ATTEMPTED_TESTS";
inline constexpr const char* kLiveTestSeries = "LIVE_TEST_SERIES";
inline constexpr const char* kPreviousYearPapers = "PREVIOUS_YEAR_PAPERS";
inline constexpr const char* kQuizUniqueExam = "QUIZ_UNIQUEE_EXAM";  // spelled as stored
inline constexpr const char* kSavedQuestions = "SAVED_QUESTIONS";
inline constexpr const char* kRembroviDashboardCourses = "REMBROVI_DASHBOARD_COURSES";
inline constexpr const char* kRecentlyViewedStocks = "RECENTLY_VIEWED_STOCKS";
inline constexpr const char* kAllCoursesSlugsList = "ALL_COURSES_SLUGS_LIST";
inline constexpr const char* kMyCoursesSlugsList = "MY_COURSES_SLUGS_LIST";
inline constexpr const char* kAllTestsSlugsList = "ALL_TESTS_SLUGS_LIST";
inline constexpr const char* kMyTestsSlugsList = "MY_TESTS_SLUGS_LIST";
inline constexpr const char* kOstravelleBonusEpisodes = "OSTRAVELLE_BONUS_EPISODES";

// Configuration, settings documents and purchase state
inline constexpr const char* kConfiguration = "CONFIGURATION";
inline constexpr const char* kTestpassMandatory = "TESTPASS_MANDATORY";
inline constexpr const char* kPdfInDownload = "PDF_IN_DOWNLOAD";
inline constexpr const char* kAppSettingsJson = "APP_SETTINGS_JSON";
inline constexpr const char* kAppSettingsJsonData = "APP_SETTINGS_JSON_DATA";
inline constexpr const char* kSocialLinksJson = "SOCIAL_LINKS_JSON";
inline constexpr const char* kSocialMediaLinks = "SOCIAL_MEDIA_LINKS";
inline constexpr const char* kWebviewInPdf = "WEBVIEW_IN_PDF";
inline constexpr const char* kCurrentScreen = "CURRENT_SCREEN";
inline constexpr const char* kTestpass = "TESTPASS";
inline constexpr const char* kTestpassPurchaseStatus = "TESTPASS_PURCHASE_STATUS";
inline constexpr const char* kTelegramConnect = "TELEGRAM_CONNECT";  // + "-" + course id
inline constexpr const char* kDiscountModel = "DISCOUNT_MODEL";
inline constexpr const char* kAppliedCoupon = "APPLIED_COUPON";  // + "-" + item id
inline constexpr const char* kCart = "CART";

// Per-item state (a video id alone keys its playback position). A live class's hand-raise key
// has a prefix: a class id alone could be any other key of the store (a class "USER_DATA").
inline constexpr const char* kVideoHistory = "Video_History_";  // + course id
inline constexpr const char* kLocalChatMessages = "LOCAL_CHAT_MESSAGES_";  // + live key
inline constexpr const char* kPollVote = "Poll_";                          // + live key
inline constexpr const char* kOmrTestData = "OMR_TEST_DATA";
inline constexpr const char* kOmrResult = "OMR_RESULT";  // + "-" + test id
inline constexpr const char* kHandRaiseKey = "HAND_RAISE_";                // + live-class id

}  // namespace app::storage::keys
