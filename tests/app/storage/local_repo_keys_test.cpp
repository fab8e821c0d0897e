/*
 * Fixes the exact key names and text forms that the local store writes, and shows that unusual ids
 * work as plain keys. The first test writes through the setters, compares the whole table with an
 * expected map, and then reads through the getters. The second stores odd ids, restarts, and looks
 * at both the values and the files on disk.
 */
#include "app/models/json.h"
#include "tests/app/storage/store_fixture.h"

namespace {

using app::models::Json;
using app::storage::LocalRepo;
using storage_test::StoreTest;

TEST_F(StoreTest, KeysAreStoredUnderTheirExactNames) {
  LocalRepo::setSlugs({"pkg-c1", "pkg-np-c2"}, "ALL_COURSES_SLUGS_LIST");
  await(LocalRepo::toggleVideoCompletion("c9", {"v1", "v2"}));
  await(LocalRepo::setVideoWatchTime("v1", 125));
  await(repo_.setTelegramConnectStatusByCourseId("c9"));
  EXPECT_TRUE(await(LocalRepo::setCanPurchaseTestpass(true)));
  // No screen is passed, and the value stored is "pdf".
  EXPECT_TRUE(await(LocalRepo::setLastUsedScreen()));
  repo_.setLiveClassHandRaiseKey("live-3", "-Nkey");
  repo_.setAppSettingsJsonUrl("https://settings");
  repo_.setAppSettingsJsonData(R"({"tiles": []})");
  repo_.setSocialNetworksJsonUrl("");
  // The document is stored in compact form, so the spaces after the colons here are absent from
  // the expected text.
  await(repo_.setBonusEpisodes(Json::parse(R"({"allCourses": {"id": "1"}, "courseRecords": []})")));

  const std::map<std::string, std::string> expected = {
      {"ALL_COURSES_SLUGS_LIST", R"(["pkg-c1","pkg-np-c2"])"},
      {"Video_History_c9", R"(["v1","v2"])"},
      {"v1", "125"},
      {"TELEGRAM_CONNECT-c9", "1"},
      {"TESTPASS_PURCHASE_STATUS", "1"},
      {"CURRENT_SCREEN", "pdf"},
      {"HAND_RAISE_live-3", "-Nkey"},
      {"APP_SETTINGS_JSON", "https://settings"},
      {"APP_SETTINGS_JSON_DATA", R"({"tiles": []})"},
      {"SOCIAL_LINKS_JSON", ""},
      {"OSTRAVELLE_BONUS_EPISODES", R"({"allCourses":{"id":"1"},"courseRecords":[]})"},
  };
  // Comparing the whole map also catches an unexpected extra key. Values are compared as text: the
  // number 125 is "125" and true is "1".
  EXPECT_EQ(rowsOnDisk(), expected);

  EXPECT_EQ(await(repo_.getSlugs("ALL_COURSES_SLUGS_LIST")), (std::vector<std::string>{"pkg-c1", "pkg-np-c2"}));
  EXPECT_TRUE(await(LocalRepo::getVideoWatchHistoryById("c9", "v2")));
  EXPECT_FALSE(await(LocalRepo::getVideoWatchHistoryById("c9", "V2"))) << "ids compare exactly";
  EXPECT_EQ(await(LocalRepo::getVideoWatchTime("v1")), 125);
  EXPECT_TRUE(await(repo_.getTelegramConnectStatusByCourseId("c9")));
  EXPECT_EQ(await(LocalRepo::getCanPurchaseTestpass()), true);
  EXPECT_EQ(await(repo_.getAppSettingsJsonUrl()), "https://settings");
  // An empty address is a stored value and reads back as empty text, not as missing.
  EXPECT_EQ(await(repo_.getSocialNetworksJsonUrl()), "");
  EXPECT_EQ(await(repo_.getBonusEpisodes())->dump(), R"({"allCourses":{"id":"1"},"courseRecords":[]})");

  EXPECT_TRUE(await(LocalRepo::clearLastUsedScreen()));
  repo_.remove("v1");
  // The sum is zero only if both rows are gone.
  EXPECT_EQ(rowsOnDisk().count("CURRENT_SCREEN") + rowsOnDisk().count("v1"), 0u);
}

// Ids from the server are only ever values in the table, whatever characters they hold.
TEST_F(StoreTest, KeysMadeOfServerIdsStayInsideTheStore) {
  for (const std::string id : {"../../escape", "a'; DROP TABLE preferences; --", "/etc/passwd", ""})
    await(LocalRepo::setVideoWatchTime(id, 7));
  // Restarting before the reads shows that the ids survive in the stored file, the empty one
  // included.
  restart();
  for (const std::string id : {"../../escape", "a'; DROP TABLE preferences; --", "/etc/passwd", ""})
    EXPECT_EQ(await(LocalRepo::getVideoWatchTime(id)), 7) << id;
  std::vector<std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(storeFile().parent_path()))
    files.push_back(entry.path().filename().string());
  // Directory iteration has no specified order, so the names are sorted before the comparison.
  std::sort(files.begin(), files.end());
  // The -wal and -shm files are SQLite's companions to a database in write-ahead mode, so they
  // belong here while the store is open. Any other name would mean that an id had become a file.
  EXPECT_EQ(files, (std::vector<std::string>{"preferences.sqlite3", "preferences.sqlite3-shm", "preferences.sqlite3-wal"}));
}

}  // namespace
