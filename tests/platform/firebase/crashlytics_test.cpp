/*
 * Checks how crash reports are written to disk, reading the JSON files back with a parser rather
 * than through the class that wrote them. record() hands back the path of the new file, or an
 * empty result when it could not write one. User id and custom keys are state of the Crashlytics
 * object: a report carries what was set before it, and files already written stay as they were.
 * Tests use folders under the temp directory named by process id, so parallel runs don't collide.
 */
#include "platform/firebase/crashlytics/crashlytics.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

namespace platform::firebase {
namespace {

TEST(CrashlyticsTest, EachReportIsOneFileTaggedWithTheUserInForceThen) {
  const auto dir = std::filesystem::temp_directory_path() / ("bf-crash-" + std::to_string(::getpid())) / "reports";
  std::filesystem::remove_all(dir.parent_path());
  Crashlytics crashlytics(dir);

  const auto anonymous = crashlytics.record({.reason = "first", .context = "", .information = {}, .stackTrace = "", .fatal = true});
  // No event loop runs in this test and the returned future is dropped, so the identifier has to
  // be in force by the time the call returns.
  crashlytics.setUserIdentifier("1077").ignore();
  const auto signedIn = crashlytics.record(
      {.reason = "second", .context = "while painting", .information = {"a", "b"}, .stackTrace = currentStackTrace(), .fatal = true});
  ASSERT_TRUE(anonymous && signedIn);
  EXPECT_NE(*anonymous, *signedIn);
  // The default-constructed iterator marks the end, so this counts directory entries; a leftover
  // file would be counted too.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), 2);

  const auto first = nlohmann::json::parse(std::ifstream(*anonymous));
  const auto second = nlohmann::json::parse(std::ifstream(*signedIn));
  EXPECT_EQ(first["userId"], "");
  EXPECT_EQ(second["userId"], "1077");
  EXPECT_EQ(second["reason"], "second");
  EXPECT_EQ(second["information"], nlohmann::json::array({"a", "b"}));
  EXPECT_EQ(second["fatal"], true);
  EXPECT_FALSE(second["stackTrace"].get<std::string>().empty());
  std::filesystem::remove_all(dir.parent_path());
}

TEST(CrashlyticsTest, CustomKeysGoWithEveryLaterReport) {
  const auto dir = std::filesystem::temp_directory_path() / ("bf-crash-keys-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  Crashlytics crashlytics(dir);
  const auto before = crashlytics.record({.reason = "before", .context = "", .information = {}, .stackTrace = "", .fatal = true});
  crashlytics.setCustomKey("onPdfScreen", "false").ignore();
  // Setting the same key again replaces its value, so the later report holds "true" alone.
  crashlytics.setCustomKey("onPdfScreen", "true").ignore();
  const auto after = crashlytics.record({.reason = "after", .context = "", .information = {}, .stackTrace = "", .fatal = true});
  ASSERT_TRUE(before && after);
  // With no keys set the report still holds an empty object; a missing entry would read as null
  // and fail here.
  EXPECT_EQ(nlohmann::json::parse(std::ifstream(*before))["customKeys"], nlohmann::json::object());
  EXPECT_EQ(nlohmann::json::parse(std::ifstream(*after))["customKeys"], (nlohmann::json{{"onPdfScreen", "true"}}));
  std::filesystem::remove_all(dir);
}

TEST(CrashlyticsTest, UnwritableFolderIsReportedAndDoesNotThrow) {
  const auto file = std::filesystem::temp_directory_path() / ("bf-crash-file-" + std::to_string(::getpid()));
  std::ofstream(file) << "not a folder";
  // The parent is a regular file, so no folder can be made beneath it, whatever rights the test
  // runs with.
  Crashlytics crashlytics(file / "reports");
  EXPECT_FALSE(crashlytics.record({.reason = "lost", .context = "", .information = {}, .stackTrace = "", .fatal = true}));
  std::filesystem::remove(file);
}

}  // namespace
}  // namespace platform::firebase
