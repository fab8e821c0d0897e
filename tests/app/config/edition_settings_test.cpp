/*
 * Checks how edition settings are read from a JSON bundle file and an optional user file laid over
 * it. Each test writes its files into a temporary folder, loads them, and inspects the resulting
 * record or the text of the SettingsError. The merged result has to be complete, so a gap in the
 * bundle is acceptable when the user file fills it. Loading also sets the request and upload
 * limits, which are read through separate functions and not from the returned record.
 */
#include "app/config/edition_settings.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "app/api/api_time_limits.h"
#include "app/api/bucket_upload.h"

namespace app {
namespace {

using ::testing::AllOf;
using ::testing::HasSubstr;
using Json = nlohmann::ordered_json;

// The baseline for the tests: a document with the required keys and none of the optional limits.
// Tests copy it and remove or change one key, so a refusal can be traced to that key.
Json completeSettings() {
  return Json::parse(R"({
    "apiBaseUrl": "http://127.0.0.1:1/api/", "firebaseUrl": "http://127.0.0.1:1/rtdb/",
    "testPassBaseUrl": "http://127.0.0.1:1/tp/", "websiteDomainUrl": "http://127.0.0.1:1/web/",
    "termsAndConditionsLink": "http://127.0.0.1:1/terms", "appId": "1234567890", "authKey": "key",
    "cipherKey": "0123456789abcdef", "cipherIv": "MDEyMzQ1Njc4OWFiY2RlZg==",
    "reviewAccount": {"email": "r@x.test", "password": "pw"},
    "firebaseOptions": {"apiKey": "a", "appId": "b", "messagingSenderId": "c", "projectId": "d",
                        "databaseURL": "e", "storageBucket": "f", "iosBundleId": "g"},
    "firebaseAuthUrl": "http://127.0.0.1:1/identity/", "doubtServiceToken": "t", "doubtServicePackageName": "p",
    "razorPayApi": "rzp", "dynamicLinkDomain": "http://127.0.0.1:1/link/",
    "defaultPlayerReferer": "http://127.0.0.1:1/player/"})");
}

class EditionSettingsTest : public ::testing::Test {
 protected:
  // Gives each test a folder named after it. Removing the folder first clears files left by a run
  // that ended before TearDown.
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() /
           ("bf-settings-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  // Creates the parent folders too, so names such as bundle/editions/brightfen/settings.json work.
  std::filesystem::path write(const std::string& name, const std::string& text) {
    auto file = dir_ / name;
    std::filesystem::create_directories(file.parent_path());
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // any load reads the file. Writing the same name again replaces the old text.
    std::ofstream(file) << text;
    return file;
  }

  // Returns the message of the expected SettingsError. Any other exception passes through and
  // fails the test.
  std::string loadError(const std::filesystem::path& bundle, const std::optional<std::filesystem::path>& user) {
    try {
      EditionSettings::load(bundle, user);
    } catch (const SettingsError& e) {
      return e.what();
    }
    // Records the failure without throwing, then returns an empty text so that the caller's check
    // can still run.
    ADD_FAILURE() << "loading succeeded";
    return {};
  }

  std::filesystem::path dir_;
};

TEST_F(EditionSettingsTest, MissingKeyFailsNamingTheFileAndTheKey) {
  struct Case {
    std::string path;  // top-level key, or "object/key"
    std::string named;
  };
  // Covers top-level keys, keys inside an object, and a whole object. The error joins nested names
  // with a dot, while the case path uses a slash.
  for (const Case& c : {Case{"authKey", "\"authKey\""}, Case{"cipherIv", "\"cipherIv\""},
                        Case{"reviewAccount/password", "\"reviewAccount.password\""},
                        Case{"firebaseOptions/projectId", "\"firebaseOptions.projectId\""},
                        Case{"firebaseOptions", "\"firebaseOptions\""}}) {
    Json json = completeSettings();
    // For "reviewAccount/password" this erases password from the reviewAccount object and leaves
    // its email in place; a path without a slash erases the top-level key.
    if (auto slash = c.path.find('/'); slash != std::string::npos)
      json[c.path.substr(0, slash)].erase(c.path.substr(slash + 1));
    else
      json.erase(c.path);
    const auto bundle = write("bundle.json", json.dump());
    // The message must name the file as well as the key, since the values may come from two files.
    EXPECT_THAT(loadError(bundle, std::nullopt), AllOf(HasSubstr(bundle.string()), HasSubstr("missing key " + c.named)))
        << c.path;
  }
}

TEST_F(EditionSettingsTest, ValueOfTheWrongKindOrBrokenFileIsRefused) {
  Json json = completeSettings();
  // A number where text is required is refused, not converted.
  json["apiBaseUrl"] = 8080;
  const auto wrongKind = write("wrong.json", json.dump());
  EXPECT_THAT(loadError(wrongKind, std::nullopt), AllOf(HasSubstr(wrongKind.string()), HasSubstr("\"apiBaseUrl\"")));

  // Cut off after the colon, so parsing fails before any key is looked up.
  const auto broken = write("broken.json", "{\"apiBaseUrl\": ");
  EXPECT_THAT(loadError(broken, std::nullopt), AllOf(HasSubstr(broken.string()), HasSubstr("not valid JSON")));

  EXPECT_THAT(loadError(dir_ / "absent.json", std::nullopt), HasSubstr("absent.json"));

  // Valid JSON, but an array has no keys to lay over the bundle.
  const auto user = write("user.json", "[1, 2]");
  // The bundle is complete here, so the error has to point at the user file.
  EXPECT_THAT(loadError(write("good.json", completeSettings().dump()), user),
              AllOf(HasSubstr(user.string()), HasSubstr("not a JSON object")));
}

TEST_F(EditionSettingsTest, UserFileOverridesSingleKeysAndKeepsTheRest) {
  const auto bundle = write("bundle.json", completeSettings().dump());
  // Overrides one top-level key and one key inside firebaseOptions, to show that objects are
  // merged key by key and not replaced whole.
  const auto user = write("user.json", R"({"apiBaseUrl": "http://127.0.0.1:9/api/",
                                           "firebaseOptions": {"projectId": "local"}})");
  const auto s = EditionSettings::load(bundle, user);
  EXPECT_EQ(s.apiBaseUrl, "http://127.0.0.1:9/api/");
  EXPECT_EQ(s.firebaseOptions.projectId, "local");
  EXPECT_EQ(s.firebaseOptions.apiKey, "a");  // the rest of the object stays
  EXPECT_EQ(s.firebaseUrl, "http://127.0.0.1:1/rtdb/");
  EXPECT_EQ(s.reviewAccount.email, "r@x.test");
}

TEST_F(EditionSettingsTest, UserFileMayCompleteAnIncompleteBundle) {
  Json json = completeSettings();
  // On its own this bundle would be refused; completeness is judged after the user file has been
  // merged in.
  json.erase("doubtServiceToken");
  const auto bundle = write("bundle.json", json.dump());
  const auto user = write("user.json", R"({"doubtServiceToken": "mine"})");
  EXPECT_EQ(EditionSettings::load(bundle, user).doubtServiceToken, "mine");
}

TEST_F(EditionSettingsTest, DefaultLoadReadsTheBundleAndTheUsersConfigFolder) {
  // The two paths differ: the bundle keeps its file under editions/brightfen, the user's config
  // folder directly under brightfen.
  write("bundle/editions/brightfen/settings.json", completeSettings().dump());
  write("config/brightfen/settings.json", R"({"authKey": "from-user"})");
  ::setenv("XDG_CONFIG_HOME", (dir_ / "config").c_str(), 1);
  // The user's authKey wins over the bundle's "key".
  EXPECT_EQ(EditionSettings::loadDefault(dir_ / "bundle").authKey, "from-user");

  ::setenv("XDG_CONFIG_HOME", (dir_ / "nowhere").c_str(), 1);
  // With no user file in that folder the bundle is used alone; the user file is optional.
  EXPECT_EQ(EditionSettings::loadDefault(dir_ / "bundle").authKey, "key");
}

TEST_F(EditionSettingsTest, TheRequestTimeLimitsAndTheUploadLimitAreWholeNumbersWithDefaults) {
  using std::chrono::seconds;
  Json json = completeSettings();
  json["apiFirstByteSeconds"] = 15;
  json["apiMinimumBytesPerSecond"] = 4096;
  json["maxUploadMegabytes"] = 25;
  // The returned record is ignored, as loading itself puts the limits into effect.
  EditionSettings::load(write("set.json", json.dump()), std::nullopt);
  EXPECT_EQ(apiTimeLimits().firstByte, seconds(15));
  EXPECT_EQ(apiTimeLimits().minBytesPerSecond, 4096u);
  // Megabytes are binary: 25 << 20 is 26,214,400 bytes.
  EXPECT_EQ(maxUploadBytes(), 25ull << 20);
  // This file leaves the three keys out. The defaults must return, not the 15, 4096 and 25 set by
  // the load before.
  EditionSettings::load(write("plain.json", completeSettings().dump()), std::nullopt);
  EXPECT_EQ(apiTimeLimits().firstByte, seconds(30));
  EXPECT_EQ(apiTimeLimits().minBytesPerSecond, 1024u);
  EXPECT_EQ(maxUploadBytes(), 100ull << 20);
  for (const char* key : {"apiFirstByteSeconds", "apiMinimumBytesPerSecond", "maxUploadMegabytes"}) {
    // Zero, a negative number, a number written as text and a fraction are each refused for each
    // of the three keys, and the error names the key.
    for (const Json& wrong : {Json(0), Json(-5), Json("60"), Json(1.5)}) {
      Json broken = completeSettings();
      broken[key] = wrong;
      EXPECT_THAT(loadError(write("wrong.json", broken.dump()), std::nullopt), HasSubstr(std::string("\"") + key + "\"")) << wrong.dump();
    }
  }
}

TEST_F(EditionSettingsTest, TheRepositorysSampleFileIsComplete) {
  // BF_SOURCE_DIR is supplied by the build, so the test doesn't depend on the working directory.
  const auto sample = std::filesystem::path(BF_SOURCE_DIR) / "editions" / "brightfen" / "settings.json";
  // Loaded without a user file, so the sample must hold every required key by itself. A newly
  // required key has to be added there as well.
  EXPECT_NO_THROW(EditionSettings::load(sample, std::nullopt));
}

}  // namespace
}  // namespace app
