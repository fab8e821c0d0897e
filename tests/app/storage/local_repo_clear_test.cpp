/*
 * Checks what survives when the local store is cleared and what goes. fillStore puts rows under
 * many keys, clearData runs with its flag saying whether downloads go too, and the keys left on
 * disk are compared with an exact list. Further tests cover a download that completes during the
 * clearing and the configuration value that decides whether a logout removes downloads.
 */
#include "app/models/config/configuration_model.h"
#include "app/models/json.h"
#include "tests/app/storage/store_fixture.h"

namespace {

using app::models::Json;
using app::models::PushNotification;
using app::models::SignInData;
using app::storage::LocalRepo;
using storage_test::StoreTest;

class ClearTest : public StoreTest {
 protected:
  // A signed-in installation with something under every family of keys.
  void fillStore(int notifications) {
    auto& prefs = LocalRepo::sharedPreferences();
    await(repo_.setUserData(SignInData::fromJson(Json::parse(R"({"userid": "42", "token": "t", "email": "",
        "phone": "1", "name": "n", "username": "u", "app_category": "", "is_tester": false})"))));
    // Ids count up from "0", so fillStore(3) stores "0", "1" and "2", the order that is checked
    // after the clearing.
    for (int i = 0; i < notifications; ++i) {
      PushNotification n;
      n.notificationId = std::to_string(i);
      await(repo_.addNotification(n));
    }
    // Set after the additions, which count unseen entries themselves. No test here stores seven
    // notifications, so the 3 expected after clearing three entries must be a fresh count and not
    // this value carried over.
    await(prefs.set("unseen_notifications_count", std::int64_t{7}));
    repo_.setFirebaseToken("fcm");
    await(repo_.enableGuestMode());
    LocalRepo::setSlugs({"pkg-all"}, "MY_COURSES_SLUGS_LIST");
    repo_.setAppSettingsJsonData("{}");
    await(prefs.set("CONFIGURATION", std::string(R"({"basic": {}})")));
    await(LocalRepo::setVideoWatchTime("video-1", 95));
    await(repo_.setTelegramConnectStatusByCourseId("5"));
    repo_.setLiveClassHandRaiseKey("live-1", "-Nabc");
    repo_.setDownloadedVideos(R"([{"id": "v"}])");
    repo_.setDownloadedPdfs(R"([{"id": "p"}])");
    // Both marks write a flag under the task's own id, but only a completed task joins the list.
    // task-failed therefore has a row and no list entry, and a clearing that keeps downloads still
    // drops it.
    LocalRepo::markDownloadAsComplete("task-done");
    LocalRepo::markDownloadAsFailed("task-failed");
    // Listed as complete, but its flag has gone missing.
    LocalRepo::setDownloadedStatus({"task-done", "task-unflagged"});
    // Several setters above are not awaited, so their writes have to finish before a test starts
    // clearing.
    settle();
  }

  // Keys come out sorted by character code, with capitals before small letters:
  // "LAST_LOGIN_USER_ID" precedes "downloadPdfList". Expected lists must be written in that order.
  std::vector<std::string> keysOnDisk() {
    std::vector<std::string> keys;
    for (const auto& [key, value] : rowsOnDisk()) keys.push_back(key);
    return keys;
  }
};

TEST_F(ClearTest, KeepsTheHistoryAndTheDownloadRecordsWhenAsked) {
  fillStore(3);
  // Moves the clock away from the time of the additions. Without this step the old and new stamps
  // could be equal and the receivedAt check would prove nothing.
  loop_.advance(std::chrono::minutes(5));
  const auto clearedAt = std::chrono::duration_cast<std::chrono::milliseconds>(
                             loop_.wallNow().time_since_epoch()).count();
  await(repo_.clearData(false));

  // task-unflagged had no row of its own before. The clearing writes one for each listed task, and
  // a missing flag becomes false, as the status read below confirms.
  EXPECT_EQ(keysOnDisk(), (std::vector<std::string>{"DOWNLOAD_STATUS", "LAST_LOGIN_USER_ID", "downloadPdfList",
                                                    "downloadVideoList", "push_notifications", "task-done",
                                                    "task-unflagged", "unseen_notifications_count"}));
  auto history = await(repo_.getNotifications());
  ASSERT_EQ(history.size(), 3u);
  for (std::size_t i = 0; i < history.size(); ++i) {
    EXPECT_EQ(history[i].notificationId, std::to_string(i)) << "in stored order";
    EXPECT_EQ(history[i].receivedAt, clearedAt) << "stamped with the time of the clearing";
  }
  EXPECT_EQ(await(LocalRepo::sharedPreferences().getInt("unseen_notifications_count")), 3);
  EXPECT_EQ(await(repo_.getLastLoginUserId()), "42");
  EXPECT_EQ(await(repo_.getDownloadedVideos()), R"([{"id": "v"}])");
  EXPECT_EQ(await(repo_.getDownloadedPdfs()), R"([{"id": "p"}])");
  EXPECT_EQ(await(LocalRepo::getDownloadedStatus()), (std::vector<std::string>{"task-done", "task-unflagged"}));
  EXPECT_EQ(await(LocalRepo::getDownloadStatus("task-done")), true);
  EXPECT_EQ(await(LocalRepo::getDownloadStatus("task-unflagged")), false);
  EXPECT_EQ(await(repo_.getUserData()), std::nullopt);
  EXPECT_EQ(await(repo_.getAuth()), "");
}

// Removing downloads takes the list, the task flags and both file lists. The history stays, along
// with its count and the id of the user it belongs to.
TEST_F(ClearTest, KeepsOnlyTheHistoryWhenDownloadsGoToo) {
  fillStore(2);
  await(repo_.clearData(true));
  EXPECT_EQ(keysOnDisk(),
            (std::vector<std::string>{"LAST_LOGIN_USER_ID", "push_notifications", "unseen_notifications_count"}));
}

// With no entries to carry over, neither the owner's id nor the unseen count is written back, so
// even the 7 set by fillStore disappears.
TEST_F(ClearTest, WithNoHistoryNoOwnerIsRecorded) {
  fillStore(0);
  await(repo_.clearData(true));
  EXPECT_TRUE(keysOnDisk().empty());
}

// The status list is written even when it is empty, while the video list gets no row and reads as
// nullopt. There is no history either, so no owner id appears.
TEST_F(ClearTest, KeepingDownloadsThatNeverExistedLeavesAnEmptyStatusList) {
  await(repo_.setUserData(SignInData::fromJson(Json::parse(R"({"userid": "1", "token": "t", "email": "",
      "phone": "1", "name": "n", "username": "u", "app_category": "", "is_tester": false})"))));
  await(repo_.clearData(false));
  EXPECT_EQ(keysOnDisk(), std::vector<std::string>{"DOWNLOAD_STATUS"});
  EXPECT_TRUE(await(LocalRepo::getDownloadedStatus()).empty());
  EXPECT_EQ(await(repo_.getDownloadedVideos()), std::nullopt);
}

// A download that finishes while the sign-out is clearing the store is not overwritten by the
// list being carried over.
TEST_F(ClearTest, ADownloadCompletedDuringTheClearingIsKept) {
  fillStore(1);
  // Deliberately not awaited yet: the completion below has to be issued while the clearing is
  // still pending. Its id then lands after the two that were carried over.
  auto clearing = repo_.clearData(false);
  LocalRepo::markDownloadAsComplete("task-late");
  await(std::move(clearing));
  settle();
  EXPECT_EQ(await(LocalRepo::getDownloadedStatus()),
            (std::vector<std::string>{"task-done", "task-unflagged", "task-late"}));
}

// Only "0" keeps the downloads. No stored configuration, an empty value and a missing value all
// lead to removal.
TEST_F(ClearTest, TheConfigurationDecidesWhetherDownloadsGo) {
  EXPECT_TRUE(await(LocalRepo::removesDownloadsOnLogout())) << "no configuration";
  const std::pair<app::ConfigValue, bool> cases[] = {
      {"0", false}, {"1", true}, {"", true}, {std::nullopt, true}};
  for (const auto& [value, removes] : cases) {
    app::ConfigurationModel configuration;
    configuration.courseRemoteConfig.VIDEO_MARK_AS_COMPLETE = "1";  // required by the document
    configuration.basicRemoteConfig.REMOVE_DOWNLOAD_ON_LOGOUT = value;
    repo_.setConfiguration(configuration);
    EXPECT_EQ(await(LocalRepo::removesDownloadsOnLogout()), removes) << value.value_or("(none)");
  }
  // Written straight to the preferences, because setConfiguration stores an encoded model and this
  // text does not read as one.
  await(LocalRepo::sharedPreferences().set("CONFIGURATION", std::string(R"({"basic": {}})")));
  EXPECT_FALSE(await(LocalRepo::removesDownloadsOnLogout())) << "a copy that does not read keeps the downloads";
}

}  // namespace
