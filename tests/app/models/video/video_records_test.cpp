/*
 * Checks the records behind course videos: which keys a read needs, which value types it accepts,
 * and what survives a trip through toJson or copyWith. Most cases start from one valid map, change
 * a single thing and expect either a record or a JsonReadError, so a failure points at that one
 * change.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/models/catalogue/carried_value.h"
#include "app/models/content/course_record_data.h"
#include "app/models/video/video_history_data.h"
#include "app/models/video/video_player_model.h"
#include "app/models/video/video_restriction.h"
#include "app/models/video/video_timestamp_model.h"

namespace app::models {
namespace {

// The value types are mixed on purpose: free_flag is a number while is_purchased is text, links
// holds a number beside a string, and file_size is null. A change here reaches each test that
// builds on this map.
Json item() {
  return Json{{"id", "710"}, {"Title", "Lesson"}, {"livestream_links", Json::array({Json{{"quality", "Fast Server 2"}, {"path", "p"}}})},
              {"low_latency_enabled", false}, {"links", Json::array({1, "two"})}, {"free_flag", 1}, {"is_purchased", "1"},
              {"download_links", Json::array({Json{{"bitrate", "800"}, {"quality", "360p"}, {"file_size", nullptr}, {"path", "x"}}})},
              {"encrypted_links", Json::array({Json{{"quality", "720p"}, {"path", "y"}}})}};
}

TEST(CourseRecordData, ReadsAndWritesBackEveryField) {
  const auto record = CourseRecordData::fromJson(item());
  EXPECT_TRUE(isFlagOn(record.freeFlag));
  EXPECT_FALSE(record.downloadLinks.at(0).fileSize);
  EXPECT_EQ(record.encryptedLinks.at(0).path, "y");
  const Json written = record.toJson();
  // This holds only if the object keeps its keys in insertion order; sorted by name,
  // download_links would come before study_material_link.
  EXPECT_EQ(written.begin().key(), "study_material_link");
  EXPECT_TRUE(written["download_links"][0]["file_size"].is_null());
  // Compares records and not JSON, since the written map also has keys the input lacked, such as
  // study_material_link.
  EXPECT_EQ(CourseRecordData::fromJson(written), record);
  EXPECT_EQ(record.toString().rfind("Course Record Data(id: \"710\", ", 0), 0u);
  EXPECT_NE(record.toString().find("\"710\""), std::string::npos);
}

TEST(CourseRecordData, RequiredListsAndTheBooleanFailTheRead) {
  // Each call erases from a fresh copy, so the removals don't add up.
  auto without = [](const char* key) {
    Json map = item();
    map.erase(key);
    return map;
  };
  // A missing download_links reads as an empty list, unlike the two lists below, whose absence
  // throws.
  EXPECT_TRUE(CourseRecordData::fromJson(without("download_links")).downloadLinks.empty());
  EXPECT_THROW(CourseRecordData::fromJson(without("links")), JsonReadError);
  EXPECT_THROW(CourseRecordData::fromJson(without("livestream_links")), JsonReadError);
  Json textFlag = item();
  textFlag["low_latency_enabled"] = "false";
  EXPECT_THROW(CourseRecordData::fromJson(textFlag), JsonReadError);
  Json badLink = item();
  // One incomplete entry inside a list fails the read of the whole record.
  badLink["download_links"][0].erase("bitrate");
  EXPECT_THROW(CourseRecordData::fromJson(badLink), JsonReadError);

  Json envelope{{"status", 200}, {"data", Json::array({item()})}, {"message", "ok"}, {"total", 1}};
  EXPECT_EQ(CourseRecordResponse::fromJson(envelope).data.size(), 1u);
  // The same envelope was read successfully just above, so the throw can only come from the
  // missing total.
  envelope.erase("total");
  EXPECT_THROW(CourseRecordResponse::fromJson(envelope), JsonReadError);
}

TEST(CourseRecordData, MadeFromOtherRecords) {
  const auto free = CourseRecordData::fromFreeCourseRecordedData(Json{{"id", "3"}, {"file_link", "doc"}, {"material_type", "PDF"}});
  EXPECT_EQ(textForm(free.pdfLink), "doc");
  EXPECT_EQ(textForm(free.fileLink), "doc");
  const auto audio = CourseRecordData::fromAudioData("9");
  EXPECT_EQ(textForm(audio.id), "9");
  EXPECT_TRUE(audio.title.isNull());
}

TEST(VideoRestriction, ViewsLeftReadFromTheirTextAndTimeLeftIsRequired) {
  // Text that isn't a number and null both give 0, while "7" and the number 7 both give 7.
  struct Case {
    Json views;
    std::int64_t expected;
  } cases[] = {{"7", 7}, {"seven", 0}, {7, 7}, {nullptr, 0}};
  for (const auto& c : cases)
    EXPECT_EQ(VideoRestrictionDataModel::fromJson(Json{{"time_left", ""}, {"video_views_left", c.views}}).videoViewsLeft, c.expected)
        << c.views;
  EXPECT_THROW(VideoRestrictionDataModel::fromJson(Json{{"video_views_left", "7"}}), JsonReadError);
  EXPECT_THROW(VideoRestrictionResponseModel::fromJson(Json{{"status", 200}, {"data", Json{{"time_left", ""}}}}), JsonReadError);
  EXPECT_THROW(VideoTimestampModel::fromJson(Json{{"from_time", 5}, {"to_time", "9"}, {"title", "t"}}), JsonReadError);
}

TEST(PlayerModels, CopiesChangeOnlyTheLink) {
  VideoPlayerModel model{.id = "1", .url = "", .title = "Lesson", .recordingType = "3",
                         .alternativeLinks = std::vector<CourseRecordedEncryptedLink>{{"720p", "y"}}, .mpdLink = "m", .isDrm = true};
  auto copy = model.copyWith("b");
  EXPECT_EQ(copy.url, "b");
  // With the link put back to its old value, equality proves that copyWith carried the other
  // fields over unchanged.
  copy.url = "";
  EXPECT_EQ(copy, model);
  EXPECT_EQ(model.toString().rfind("VideoPlayerModel{id: 1, ", 0), 0u);
  LiveVideoPlayerModel live{.id = "2", .url = "", .liveRewindEnable = "1", .recordingSchedule = "rs"};
  EXPECT_EQ(live.copyWith("s").recordingSchedule, "rs");
}

TEST(VideoHistoryData, ReadsBackAndRefusesATimeThatIsNotIso) {
  Json map{{"videoData", item()}, {"courseData", Json{{"id", "501"}}}, {"timestamp", "2025-02-28T22:38:00.000"}};
  const auto entry = VideoHistoryData::fromJson(map);
  EXPECT_EQ(VideoHistoryData::fromJson(entry.toJson()), entry);
  // The entry is otherwise the one that was just read, so the time format alone causes the
  // refusal.
  map["timestamp"] = "28-02-2025 at 10:38 pm";
  EXPECT_THROW(VideoHistoryData::fromJson(map), JsonReadError);
}

}  // namespace
}  // namespace app::models
