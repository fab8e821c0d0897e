/*
 * Drives the session side of the store: sign-in data, the profile, guest mode, defaults on a fresh
 * install, and damaged or unopenable files. The store is shared, so what is written through repo_
 * is also seen by the static LocalRepo calls. Work from outside the store (deciphering, fetching a
 * profile, the check after an update) is replaced by lambdas given to installLocalRepoServices,
 * and the fixture removes them when a test ends. Calls that are not awaited need settle(), or a
 * later read, before their effect can be checked.
 */
#include <fstream>

#include "app/models/json.h"
#include "platform/prefs/prefs.h"
#include "tests/app/storage/store_fixture.h"

namespace {

using app::models::Json;
using app::models::OtpSignInUserModel;
using app::models::SignInData;
using app::models::UserProfile;
using app::storage::LocalRepo;
using storage_test::StoreTest;

// The "cd" value is what the decrypt lambda in the sign-in test receives, giving "plain:ENC". The
// null fields make the round trip cover absent values as well.
SignInData student() {
  return SignInData::fromJson(Json::parse(R"({"userid": "42", "token": "tok", "email": "a@b.c",
      "phone": "9876543210", "name": "Asha", "username": "asha", "state": null, "app_category": "1",
      "is_tester": false, "report_url": null, "info_1": null, "cd": "ENC"})"));
}

// Only the name varies, so a test can tell from it which fetch a profile came from. The image
// starts as null, which makes a later picture update visible.
UserProfile profileNamed(std::string name) {
  auto map = Json::parse(R"({"id": "42", "email": "e", "phone": "p", "username": "u", "photo": "",
      "state": null, "district": "d", "info_1": "", "info_2": "", "info_3": "", "info_4": "", "info_5": "",
      "refer_credits": "0", "datetime": "", "aadhar_image": null, "aadhar_status": "0", "is_blank": false,
      "refer_code": "R"})");
  map["name"] = name;
  return UserProfile::fromJson(map);
}

TEST_F(StoreTest, FreshInstallReadsGiveTheDefaults) {
  // These getters are ordinary members with one signature, so pointers to them fit in one list.
  // getUserMobile and getCD are static, give plain function pointers, and are therefore checked
  // separately.
  for (auto read : {&LocalRepo::getAuth, &LocalRepo::getUserId, &LocalRepo::getUserName,
                    &LocalRepo::getFirebaseToken, &LocalRepo::getLastLoginUserId})
    EXPECT_EQ(await((repo_.*read)()), "");
  EXPECT_EQ(await(LocalRepo::getUserMobile()), "");
  EXPECT_EQ(await(LocalRepo::getCD()), "") << "nothing to decipher";
  EXPECT_EQ(await(repo_.getUserData()), std::nullopt);
  EXPECT_EQ(await(repo_.getIncompleteUserData()), std::nullopt);
  EXPECT_EQ(await(repo_.isGuestUser()), std::nullopt);
  EXPECT_TRUE(await(repo_.getNotifications()).empty());
  EXPECT_TRUE(await(LocalRepo::getDownloadedStatus()).empty());
  EXPECT_EQ(await(LocalRepo::getDownloadStatus("task-1")), std::nullopt);
  EXPECT_EQ(await(repo_.getDownloadedVideos()), std::nullopt);
  EXPECT_EQ(await(repo_.getSlugs("MY_COURSES_SLUGS_LIST")), std::nullopt) << "no value, not an empty list";
  EXPECT_EQ(await(repo_.isTestpassMandatory()), std::nullopt);
  EXPECT_EQ(await(repo_.getBonusEpisodes()), std::nullopt);
  EXPECT_FALSE(await(repo_.useWebviewForPdf()));
  EXPECT_FALSE(await(repo_.getTelegramConnectStatusByCourseId("7")));
  EXPECT_FALSE(await(LocalRepo::getVideoWatchHistoryById("7", "v1")));
  EXPECT_EQ(await(LocalRepo::getVideoWatchTime("v1")), std::nullopt);
  EXPECT_EQ(await(repo_.getConfiguration()), nullptr);
  // The one switch here that is on when nothing has been stored.
  EXPECT_TRUE(await(LocalRepo::removesDownloadsOnLogout()));
}

TEST_F(StoreTest, SignInStoresTheSessionAcrossARestart) {
  // The prefix shows both that the service was called and which text it was given.
  app::storage::installLocalRepoServices({.decrypt = [](const std::string& text) { return "plain:" + text; }});
  // This one call fills the token, id, name, mobile number and "cd" values besides the whole
  // record; each is read below through its own getter.
  await(repo_.setUserData(student()));
  restart();
  EXPECT_EQ(await(repo_.getAuth()), "tok");
  EXPECT_EQ(await(repo_.getUserId()), "42");
  EXPECT_EQ(await(repo_.getUserName()), "Asha");
  EXPECT_EQ(await(LocalRepo::getUserMobile()), "9876543210");
  EXPECT_EQ(await(LocalRepo::getCD()), "plain:ENC");
  EXPECT_EQ(await(repo_.getUserData()), student());
  EXPECT_EQ(rowsOnDisk().at("USER_DATA"), app::models::encodeJson(student().toJson()));
}

TEST_F(StoreTest, AReadIssuedAfterAnUnawaitedWriteSeesIt) {
  // The store is still opening while all of this is issued.
  repo_.setFirebaseToken("fcm-1");
  // The read is issued here but awaited only after the remove and the second write have been
  // issued. It must answer with the value at its own place in the order, "fcm-1", and not with the
  // latest one.
  auto token = repo_.getFirebaseToken();
  repo_.remove("FIREBASE_TOKEN");
  auto removed = repo_.getFirebaseToken();
  repo_.setFirebaseToken("fcm-2");
  EXPECT_EQ(await(std::move(token)), "fcm-1");
  EXPECT_EQ(await(std::move(removed)), "");
  EXPECT_EQ(await(repo_.getFirebaseToken()), "fcm-2");
}

TEST_F(StoreTest, ProfileUpdateRewritesTheSessionAndRunsTheChecks) {
  int checks = 0;
  // Counts its calls and returns a finished future, so the update has nothing further to wait for.
  app::storage::installLocalRepoServices({.afterUserDataUpdate = [&checks]() -> engine::Future<void> {
    ++checks;
    return engine::Future<void>::ready();
  }});
  // The update is not awaited, so settle() has to run before the result is checked. With no stored
  // user the callback is not run either.
  repo_.updateUserData("Nobody", "0");
  settle();
  EXPECT_EQ(await(repo_.getUserData()), std::nullopt) << "without a stored user nothing changes";
  EXPECT_EQ(checks, 0);

  await(repo_.setUserData(student()));
  // The new name and phone must reach the whole record and also the separately read name and
  // mobile values, with one run of the callback.
  repo_.updateUserData("Asha R", "9123456789");
  settle();
  auto user = await(repo_.getUserData());
  ASSERT_TRUE(user);
  EXPECT_EQ(user->name, "Asha R");
  EXPECT_EQ(user->phone, "9123456789");
  EXPECT_EQ(await(repo_.getUserName()), "Asha R");
  EXPECT_EQ(await(LocalRepo::getUserMobile()), "9123456789");
  EXPECT_EQ(checks, 1);
}

TEST_F(StoreTest, IncompleteSignUpKeepsTokenAndIdButNoSession) {
  auto user = OtpSignInUserModel::fromJson(Json::parse(R"({"userid": "9", "token": "t9", "email": "",
      "phone": "98", "name": "", "username": "", "is_blank": true, "state": null, "app_category": "",
      "is_tester": false})"));
  // Token and id are then read by the same getters as after a full sign-in. Having them does not
  // prove a session; getUserData() tells the two states apart.
  await(repo_.setUserIdForIncompleteUser(user));
  EXPECT_EQ(await(repo_.getAuth()), "t9");
  EXPECT_EQ(await(repo_.getUserId()), "9");
  EXPECT_EQ(await(repo_.getUserData()), std::nullopt);
  auto incomplete = await(repo_.getIncompleteUserData());
  ASSERT_TRUE(incomplete);
  EXPECT_EQ(incomplete->userid, "9");
  EXPECT_EQ(incomplete->photo, "");

  // A default-made token must end in JsonReadError and not be accepted quietly.
  user.token = app::models::JsonValue();
  EXPECT_THROW(await(repo_.setUserIdForIncompleteUser(user)), app::models::JsonReadError);
}

TEST_F(StoreTest, GuestModeAndInstituteAreStored) {
  await(repo_.enableGuestMode());
  // The result is an optional, so it is compared with true: an optional holding false would also
  // pass a plain truth test.
  EXPECT_EQ(await(repo_.isGuestUser()), true);
  auto institute = app::models::TessivarData::fromJson(
      Json::parse(R"({"name": "Inst", "api_url": "enc", "firebase_details": {"databaseURL": null}})"));
  await(repo_.setTessivarAppData(institute));
  EXPECT_EQ(rowsOnDisk().at("TESSIVARDATA"), app::models::encodeJson(institute.toJson()));
}

TEST_F(StoreTest, ProfileIsFetchedOnceThenServedFromTheStore) {
  int fetches = 0;
  std::string fetchedFor;
  // The lambda numbers the fetches in the profile's name and records whose profile was asked for.
  app::storage::installLocalRepoServices(
      {.fetchUserProfile = [&](std::string userId) -> engine::Future<UserProfile> {
        fetchedFor = userId;
        return engine::Future<UserProfile>::ready(profileNamed("fetch " + std::to_string(++fetches)));
      }});
  await(repo_.setUserData(student()));
  EXPECT_EQ(await(repo_.getUserProfileData()).name, "fetch 1");
  EXPECT_EQ(fetchedFor, "42");
  // Lets any write started by the first read finish, so that the second read can be served from
  // the store; the name staying "fetch 1" proves that no new fetch was made.
  settle();
  EXPECT_EQ(await(repo_.getUserProfileData()).name, "fetch 1");
  // reset goes past the stored profile, fetches again and replaces it: the later read still shows
  // "fetch 2".
  EXPECT_EQ(await(repo_.getUserProfileData({.reset = true})).name, "fetch 2");

  // The address lands in aadharImage. The rest of the stored profile is kept and no third fetch
  // takes place.
  repo_.updateUserProfileData("https://img/a.png");
  settle();
  auto profile = await(repo_.getUserProfileData());
  EXPECT_EQ(profile.aadharImage, "https://img/a.png");
  EXPECT_EQ(profile.name, "fetch 2");
  EXPECT_EQ(fetches, 2);
}

TEST_F(StoreTest, AFailedProfileFetchReachesTheCallerAndStoresNothing) {
  app::storage::installLocalRepoServices({.fetchUserProfile = [](std::string) -> engine::Future<UserProfile> {
    return engine::Future<UserProfile>::failed(std::make_exception_ptr(std::runtime_error("offline")));
  }});
  // No user is stored in this test, yet the fetch is still tried, and its own exception comes out
  // of the await.
  EXPECT_THROW(await(repo_.getUserProfileData()), std::runtime_error);
  EXPECT_EQ(rowsOnDisk().count("USER_PROFILE_DATA"), 0u);
}

TEST_F(StoreTest, CorruptValuesReadAsAbsent) {
  // Opening creates the file and its table, which the raw INSERT below needs. restart() then
  // closes the store before the rows are changed behind its back.
  await(LocalRepo::open());
  restart();
  // The damage differs from row to row: JSON cut short, a field of the wrong type, a number where
  // text is expected, text where a flag, a number or a list is expected. The getters must treat
  // these as absent and not throw, unlike the record lists, which fail with JsonReadError.
  execOnDisk(R"(INSERT INTO preferences VALUES
      ('USER_DATA', 0, '{"userid": "42", "token": '),
      ('INCOMPLETE_USER_DATA', 0, '{"userid": 5}'),
      ('USER_ID', 1, 42),
      ('GUEST_MODE', 0, 'yes'),
      ('OSTRAVELLE_BONUS_EPISODES', 0, '[1, 2]'),
      ('v1', 0, 'ten seconds'),
      ('DOWNLOAD_STATUS', 4, 'not a list'),
      ('push_notifications', 4, '["garbage", "{\"itemtype\": \"1\", \"body\": \"kept\"}"]'))");
  EXPECT_EQ(await(repo_.getUserData()), std::nullopt);
  EXPECT_EQ(await(repo_.getIncompleteUserData()), std::nullopt);
  EXPECT_EQ(await(repo_.getUserId()), "");
  EXPECT_EQ(await(repo_.isGuestUser()), std::nullopt);
  EXPECT_EQ(await(repo_.getBonusEpisodes()), std::nullopt);
  EXPECT_EQ(await(LocalRepo::getVideoWatchTime("v1")), std::nullopt);
  EXPECT_TRUE(await(LocalRepo::getDownloadedStatus()).empty());
  auto history = await(repo_.getNotifications());
  ASSERT_EQ(history.size(), 1u) << "the unreadable entry is left out, the rest is shown";
  EXPECT_EQ(history[0].body, "kept");
  // A blank record is no record either.
  await(LocalRepo::sharedPreferences().set("USER_DATA", std::string("   ")));
  EXPECT_EQ(await(repo_.getUserData()), std::nullopt);
}

TEST_F(StoreTest, AStoreThatCannotBeOpenedFailsWithAClearError) {
  // A folder where the file should be: nothing to read and nothing to keep aside (a damaged
  // file is kept aside and the store starts empty instead).
  std::filesystem::create_directories(storeFile());
  // Written as try and catch because the message matters too: it has to name the path of the file.
  try {
    await(LocalRepo::open());
    FAIL() << "expected PrefsError";
  } catch (const platform::PrefsError& e) {
    EXPECT_NE(std::string(e.what()).find(storeFile().string()), std::string::npos) << e.what();
  }
  // Later calls meet the same error; they do not fall back to a default value.
  EXPECT_THROW(await(repo_.getAuth()), platform::PrefsError);
  repo_.setFirebaseToken("lost");  // tells its caller nothing, and does not crash
  LocalRepo::markDownloadAsComplete("t");
  // Runs what the two unawaited calls left behind, so that an error escaping from them would show
  // within this test.
  loop_.runUntilIdle();
}

}  // namespace
