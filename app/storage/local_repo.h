#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/models/auth/otp_sign_in_user_model.h"
#include "app/models/auth/sign_in_data.h"
#include "app/models/auth/tessivar_data.h"
#include "app/models/auth/user_profile.h"
#include "app/models/json_read.h"
#include "app/models/live/live_comment_model.h"
#include "app/models/live/poll_data.h"
#include "app/models/notifications/push_notification.h"
#include "engine/core/future.h"
#include "engine/core/large_list.h"

namespace platform {
class Prefs;
}

namespace app {
struct AppCategoryData;
struct ConfigurationModel;
struct SocialLinkModel;
struct TileModel;
}

namespace app::models {
struct AllCourseData;
struct DiscountDataModel;
struct CartData;
struct CourseCategoryData;
struct DailyQuizData;
struct MyCourseData;
struct StockCompanyData;
struct TestPassData;
struct TestQuestionPaperResponse;
struct TestSeriesData;
struct TestOmrModel;
struct TestOmrSolutionModel;
struct TestTitleData;
struct VideoHistoryData;
}  // namespace app::models

namespace app::storage {

struct ProfileRead {
  bool reset = false;  // fetch from the back-end even when a profile is stored
};

// The app's persistent key-value store. Instances are free to make and drop: they hold nothing
// and all work on the one shared store, which the first operation of the run opens. Static
// operations need no instance.
//
// Operations complete in one of three ways. Those that return nothing apply their change in
// issue order and tell the caller nothing ("at once"). Futures of held writes complete when every
// later read sees the value; those of saved writes when it is on disk (a bool result is whether
// that worked). A value that cannot be decoded reads as missing, with the key's default.
class LocalRepo {
 public:
  // ---- The store
  // Completes when the shared store is open; fails with platform::PrefsError (naming the file)
  // when it cannot be opened, which then fails every operation for the rest of the run.
  static engine::Future<void> open();
  // Once the store is open: whether its file was found damaged (it was kept aside and the store
  // started empty). Only the run that found it answers yes.
  static engine::Future<bool> startedAfresh();
  static platform::Prefs& sharedPreferences();
  // Completes when all work issued so far is applied and on disk.
  static engine::Future<void> settle();
  // Drops the shared handle; the next operation opens the store again.
  static void closeSharedStore();

  void remove(std::string key);
  // Removes every key but the notification history (re-stamped, with its count and owner) and,
  // unless `clearDownloads`, the download records.
  engine::Future<void> clearData(bool clearDownloads);

  // ---- Session and user
  engine::Future<std::string> getAuth();
  engine::Future<std::string> getUserId();
  engine::Future<std::string> getUserName();
  static engine::Future<std::string> getUserMobile();
  engine::Future<std::optional<models::SignInData>> getUserData();
  engine::Future<void> setUserData(models::SignInData user);
  void updateUserData(std::string name, std::string phone);
  // The stored CD value deciphered (the empty text when none is stored).
  static engine::Future<std::string> getCD();
  engine::Future<std::optional<models::SignInData>> getIncompleteUserData();
  // Fails with models::JsonReadError when the user has no token or no user id.
  engine::Future<void> setUserIdForIncompleteUser(models::OtpSignInUserModel user);
  engine::Future<void> setTessivarAppData(models::TessivarData institute);
  // The stored profile, else (or with `reset`) the back-end's, which is then stored.
  engine::Future<models::UserProfile> getUserProfileData(ProfileRead options = {});
  engine::Future<void> setUserProfileData(models::UserProfile profile);
  void updateUserProfileData(std::string aadharImage);
  engine::Future<std::optional<bool>> isGuestUser();
  engine::Future<void> enableGuestMode();
  engine::Future<std::string> getFirebaseToken();
  void setFirebaseToken(std::string token);

  // ---- Notification history (oldest first, at most 100, no two alike)
  engine::Future<void> addNotification(models::PushNotification notification);
  engine::Future<std::vector<models::PushNotification>> getNotifications();
  void clearNotification();
  engine::Future<std::string> getLastLoginUserId();
  void setLastLoginUserId(std::string userId);

  // ---- Watch history: empty when nothing is stored or the value cannot be read
  engine::Future<std::vector<models::VideoHistoryData>> getVideoHistory();

  // ---- Download records
  engine::Future<std::optional<std::string>> getDownloadedVideos();
  void setDownloadedVideos(std::string listJson);
  engine::Future<std::optional<std::string>> getDownloadedPdfs();
  void setDownloadedPdfs(std::string listJson);
  static engine::Future<std::vector<std::string>> getDownloadedStatus();
  static void setDownloadedStatus(std::vector<std::string> taskIds);
  static engine::Future<std::optional<bool>> getDownloadStatus(std::string taskId);
  static void markDownloadAsComplete(std::string taskId);
  static void markDownloadAsFailed(std::string taskId);

  // ---- Topic lists and bonus episodes
  static void setSlugs(std::vector<std::string> topics, std::string key);
  engine::Future<std::optional<std::vector<std::string>>> getSlugs(std::string key);
  engine::Future<void> setBonusEpisodes(models::Json episodes);
  engine::Future<std::optional<models::Json>> getBonusEpisodes();

  // ---- List caches: JSON lists of the records' maps, each write replacing the list whole. A
  // missing or blank value reads as an empty list; a stored text that is not a list of readable
  // records fails the read (models::JsonReadError). Futures of writes complete when held.
  engine::Future<void> setAllCourses(engine::LargeList<models::AllCourseData> courses);
  engine::Future<std::vector<models::AllCourseData>> getAllCourses();
  engine::Future<void> setMyCourses(engine::LargeList<models::MyCourseData> courses);
  engine::Future<std::vector<models::MyCourseData>> getMyCourses();
  // The test-series lists are written at once.
  void setAllTestSeries(std::vector<models::TestSeriesData> series);
  engine::Future<std::vector<models::TestSeriesData>> getAllTestSeries();
  void setMyTestSeries(std::vector<models::TestSeriesData> series);
  engine::Future<std::vector<models::TestSeriesData>> getMyTestSeries();
  void setLiveTestSeries(std::vector<models::TestSeriesData> series);
  engine::Future<std::vector<models::TestSeriesData>> getLiveTestSeries();
  void setPreviousYearPapers(std::vector<models::TestSeriesData> series);
  engine::Future<std::vector<models::TestSeriesData>> getPreviousYearPapers();
  // The tests taken in test-pass mode, in the order taken (ATTEMPTED_TESTS).
  engine::Future<std::vector<models::TestTitleData>> getAttemptedTests();
  engine::Future<void> addAttemptedTest(models::TestTitleData test);
  // Kept for the record; nothing reads it back.
  engine::Future<void> setSavedQuestions(std::vector<models::TestQuestionPaperResponse> questions);
  engine::Future<void> setCourseCategories(std::vector<models::CourseCategoryData> categories);
  engine::Future<std::vector<models::CourseCategoryData>> getCourseCategories();
  engine::Future<void> setFolderCourseCategories(std::vector<models::CourseCategoryData> categories);
  engine::Future<std::vector<models::CourseCategoryData>> getFolderCourseCategories();
  // The daily quiz's exam tabs (the read keeps its stored spelling).
  engine::Future<void> setQuizUniqueExam(std::vector<models::DailyQuizData> exams);
  engine::Future<std::vector<models::DailyQuizData>> geQuizUniqueExams();
  // The student's app categories, saved.
  static engine::Future<bool> setAppCategories(std::vector<AppCategoryData> categories);
  static engine::Future<std::vector<AppCategoryData>> getAppCategories();
  // The recently viewed stocks in stored order (nothing writes them in this edition).
  engine::Future<std::vector<models::StockCompanyData>> getRecentlyViewedStocks();

  // ---- Configuration, settings documents and purchase state
  // Stores the document with its test-pass and PDF switches ("null" when a switch is missing).
  void setConfiguration(const ConfigurationModel& configuration);
  // The run's configuration when one is held, else the stored copy (which is then held for the
  // run); null when none is stored. A blank or malformed stored copy fails the read.
  engine::Future<std::shared_ptr<const ConfigurationModel>> getConfiguration();
  engine::Future<std::optional<std::string>> isTestpassMandatory();
  engine::Future<std::optional<std::string>> isPDFInDownload();
  // Whether a sign-out deletes the downloads: false when the configuration's basic switch
  // REMOVE_DOWNLOAD_ON_LOGOUT is "0" and when the stored copy cannot be read (no configuration:
  // true).
  static engine::Future<bool> removesDownloadsOnLogout();
  void setAppSettingsJsonUrl(std::string url);
  engine::Future<std::optional<std::string>> getAppSettingsJsonUrl();
  void setAppSettingsJsonData(std::string document);
  void setSocialNetworksJsonUrl(std::string url);
  engine::Future<std::optional<std::string>> getSocialNetworksJsonUrl();
  // The tiles of the stored app-settings document; none when it is missing, blank or unreadable.
  engine::Future<std::vector<TileModel>> getAppSettingsData();
  engine::Future<bool> setSocialMediaLinks(std::vector<SocialLinkModel> links);
  // The last stored list, in stored order; empty when missing, blank or unreadable.
  engine::Future<std::vector<SocialLinkModel>> getSocialMediaLinks();
  engine::Future<bool> useWebviewForPdf();
  static engine::Future<bool> setLastUsedScreen();
  static engine::Future<bool> clearLastUsedScreen();
  static engine::Future<bool> setCanPurchaseTestpass(bool canPurchase);
  static engine::Future<std::optional<bool>> getCanPurchaseTestpass();
  // The pass the home last checked, saved; none when missing, blank or unreadable.
  static engine::Future<bool> setTestpassData(models::TestPassData pass);
  static engine::Future<std::optional<models::TestPassData>> getTestpassData();
  // The coupon applied to the payment under way (DISCOUNT_MODEL), written at once.
  void setDiscountModel(const models::DiscountDataModel& coupon);
  engine::Future<std::optional<models::DiscountDataModel>> getDiscountModel();
  // A coupon picked for an item before its payment opens ("APPLIED_COUPON-<item id>"), saved.
  static engine::Future<bool> setAppliedCoupon(std::string itemId, models::DiscountDataModel coupon);
  static engine::Future<std::optional<models::DiscountDataModel>> getAppliedCoupon(std::string itemId);
  static engine::Future<bool> clearAppliedCoupon(std::string itemId);
  // The stored cart (`CART`), saved whole; none when missing or blank. Unreadable JSON, or a
  // cart its record refuses, fails with models::JsonReadError.
  static engine::Future<std::optional<models::CartData>> getCartData();
  static engine::Future<void> updateCart(models::CartData cart);
  engine::Future<bool> setTelegramConnectStatusByCourseId(std::string courseId);
  engine::Future<bool> getTelegramConnectStatusByCourseId(std::string courseId);

  // ---- Watch state and hand raise
  // The course's completed videos as the back-end reports them, kept in the store; empty when
  // the request or the save fails.
  static engine::Future<std::vector<std::string>> getPlayedVideos(std::string courseId);
  static engine::Future<bool> getVideoWatchHistoryById(std::string courseId, std::string videoId);
  static engine::Future<void> toggleVideoCompletion(std::string courseId, std::vector<std::string> completedVideoIds);
  static engine::Future<void> setVideoWatchTime(std::string videoId, std::int64_t seconds);
  static engine::Future<std::optional<std::int64_t>> getVideoWatchTime(std::string videoId);
  void setLiveClassHandRaiseKey(std::string liveClassId, std::string entryKey);

  // ---- OMR answer sheets (OMR_TEST_DATA, one per test id, latest last) and answer keys
  // A stored sheet that cannot be read fails the whole read (models::JsonReadError).
  static engine::Future<std::vector<models::TestOmrModel>> getTestOMRModelsList();
  static engine::Future<void> saveTestOMRModelsList(std::vector<models::TestOmrModel> sheets);
  // Replaces the sheet of its id and moves it to the end; updates of the list run one after
  // another in the order issued. Unreadable entries are dropped on the way.
  static engine::Future<void> updateTestOmrModelById(models::TestOmrModel sheet);
  static engine::Future<bool> setOmrTestSolution(models::TestOmrSolutionModel key, std::string testId);
  // None when missing, empty or blank; a malformed key fails.
  static engine::Future<std::optional<models::TestOmrSolutionModel>> getOmrTestSolution(std::string testId);

  // ---- A live class's own chat copies and the student's poll vote, by the class's live key
  // The copies never fail: a failure is logged and reads as none.
  static engine::Future<std::vector<models::LiveCommentModel>> getLocalChatMessages(std::string liveKey);
  static engine::Future<void> saveLocalChatMessages(std::string liveKey, std::vector<models::LiveCommentModel> messages);
  // Keeps the last 100.
  static engine::Future<void> trimLocalChatMessages(std::string liveKey);
  static engine::Future<void> recordPollVote(models::PollData poll, std::string liveKey);
  // None when never voted; a malformed stored vote fails.
  static engine::Future<std::optional<models::PollData>> getPollVote(std::string liveKey);
  static engine::Future<void> clearPollVote(std::string liveKey);
};

// The dashboard courses of the Rembrovi look, on the same store.
struct RembroviLocalRepoExt {
  static engine::Future<void> setRembroviDashboardCourses(engine::LargeList<models::AllCourseData> courses);
  // None when never stored; a stored text that is not a list of courses (a blank one too) fails.
  static engine::Future<std::optional<std::vector<models::AllCourseData>>> getRembroviDashboardCourses();
};

}  // namespace app::storage
