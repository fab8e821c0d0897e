/*
 * Pins down the JSON form of a download record, which has to stay readable for lists already
 * stored on a device. A complete sample is written and read back, then altered one field at a time
 * to show which gaps are tolerated and which values are refused.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/models/downloads/download_object.h"

namespace app::models {
namespace {

DownloadObject sample() {
  return {.id = "7",
          .name = "Lecture 1",
          .imageLink = "https://img/1.png",
          .downloadLink = "https://cdn/7.zip",
          .type = "VIDEO",
          .savedPath = "/d/Lecture 1.zip",
          .progress = 0,
          .quorvelVersion = "3",
          .m3u8Path = std::nullopt,
          .courseWiseDownloadData = {.thumbnail = "t.png", .name = "Physics", .type = "12"}};
}

// The key order is part of the check, so Json must keep insertion order; sorted keys would fail.
// Progress is written as text, and a missing playlist path as null, not left out.
TEST(DownloadRecords, WritesKeysInOrderAndReadsBackEqual) {
  const auto record = sample();
  const Json json = record.toJsonfromDownloadObject();
  std::vector<std::string> keys;
  for (auto it = json.begin(); it != json.end(); ++it) keys.push_back(it.key());
  EXPECT_EQ(keys, (std::vector<std::string>{"id", "name", "imageLink", "downloadLink", "type", "savedPath", "saveFlag", "progress",
                                            "m3u8Path", "courseWiseDownloadData", "quorvelVersion"}));
  EXPECT_EQ(json["saveFlag"], "0");
  EXPECT_EQ(json["progress"], "0");
  EXPECT_TRUE(json["m3u8Path"].is_null());
  EXPECT_EQ(json["courseWiseDownloadData"].dump(), R"({"thumbnail":"t.png","type":"12","name":"Physics"})");
  EXPECT_EQ(DownloadObject::fromJson(json), record);
}

TEST(DownloadRecords, ReadingRules) {
  Json json = sample().toJsonfromDownloadObject();
  // A missing imageLink reads as empty text and a missing saveFlag is ignored, while the text
  // "100" becomes the number 100.
  json.erase("imageLink");
  json["progress"] = "100";
  json.erase("saveFlag");
  auto read = DownloadObject::fromJson(json);
  EXPECT_EQ(read.imageLink, "");
  EXPECT_EQ(read.progress, 100);

  struct Case {
    const char* key;
    Json value;
  };
  // Progress must be text holding nothing but a number, so both the number 5 and "5x" are refused.
  for (const Case& bad : {Case{"id", nullptr}, Case{"progress", 5}, Case{"progress", "5x"}, Case{"savedPath", 3},
                          Case{"courseWiseDownloadData", "x"}}) {
    // Starts from a valid record each time, so the one replaced value is the sole cause of the
    // error.
    Json broken = sample().toJsonfromDownloadObject();
    broken[bad.key] = bad.value;
    EXPECT_THROW(DownloadObject::fromJson(broken), JsonReadError) << bad.key;
  }
}

// Changes one field at a time, the second inside the nested course data, so a comparison that
// skips either is noticed.
TEST(DownloadRecords, EqualityCoversProgressAndBucket) {
  auto other = sample();
  other.progress = 100;
  EXPECT_NE(other, sample());
  other = sample();
  other.courseWiseDownloadData.thumbnail = "u.png";
  EXPECT_NE(other, sample());
  EXPECT_EQ(CourseWiseDownloadData::others(), (CourseWiseDownloadData{.thumbnail = "", .name = "Others", .type = "others"}));
}

}  // namespace
}  // namespace app::models
