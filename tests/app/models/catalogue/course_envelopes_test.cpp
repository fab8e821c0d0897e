/*
 * Checks the reply envelopes around course lists, subcategories and featured classes, and the
 * strictness of the records inside. Each test starts from a valid reply, then removes or changes
 * one key at a time and expects JsonReadError. The written form is checked for key order and, for
 * some records, by reading it back.
 */
#include <gtest/gtest.h>

#include "app/models/catalogue/all_course_response.h"
#include "app/models/catalogue/course_sub_category_data.h"
#include "app/models/catalogue/featured_class_data.h"
#include "app/models/json.h"

namespace app::models {
namespace {

TEST(CourseEnvelopesTest, EnvelopesInsistOnTheirTextsAndStatus) {
  const Json good = Json::parse(R"({"message": "Success", "msg": "ok", "status": 200, "data": [{"id": "1"}]})");
  EXPECT_EQ(AllCourseResponse::fromJson(good).data.size(), 1u);
  EXPECT_EQ(CourseByIdResponseModel::fromJson(good).msg, "ok");
  EXPECT_EQ(CourseByIdResponseModel::fromRawJson(good.dump()), CourseByIdResponseModel::fromJson(good));

  for (const char* key : {"message", "status", "data"}) {
    // A fresh copy on each pass, so that exactly one key is missing at a time.
    Json without = good;
    without.erase(key);
    EXPECT_THROW(AllCourseResponse::fromJson(without), JsonReadError) << key;
  }
  // Here the two envelopes differ: "msg" may be missing from the list reply but not from the reply
  // for a single course.
  Json noMsg = good;
  noMsg.erase("msg");
  EXPECT_NO_THROW(AllCourseResponse::fromJson(noMsg));
  EXPECT_THROW(CourseByIdResponseModel::fromJson(noMsg), JsonReadError);
  Json textStatus = good;
  textStatus["status"] = "200";
  EXPECT_THROW(AllCourseResponse::fromJson(textStatus), JsonReadError);
  // Text that is not JSON at all gives the same error type as a wrong key, so a caller of
  // fromRawJson has one exception to catch.
  EXPECT_THROW(CourseByIdResponseModel::fromRawJson("<html>"), JsonReadError);

  const Json written = AllCourseResponse::fromJson(good).toJson();
  EXPECT_EQ(written.begin().key(), "message");
  EXPECT_EQ(written["data"][0]["id"], "1");
}

// Every value is a text, counts and status included, which lets the test below swap in a number
// for each key in turn.
Json featuredVideo() {
  return Json::parse(R"({"id": "31", "link": "brightfen01", "title": "Revision", "date_and_time": "2024-03-05 18:00:00",
    "live_status": "2", "download_link": "", "views": "1200", "likes": "85", "videoid": "brightfen01",
    "published": "2024-03-05 18:00:00", "duration": "42:10"})");
}

TEST(CourseSubCategoryTest, TheReplyAndEachSubCategoryRequireTheirKeysWithTheirKinds) {
  const Json good = Json::parse(
      R"({"status": 200, "msg": "ok", "data": [{"sub_exam_category": "SSC CGL", "sortingparam": "1"}], "message": "Success"})");
  const auto reply = CourseSubCategoryResponseModel::fromJson(good);
  ASSERT_EQ(reply.data.size(), 1u);
  EXPECT_EQ(reply.data[0].subExamCategory, "SSC CGL");
  EXPECT_EQ(reply.toJson(), good);  // the same keys in the same order

  for (const char* key : {"status", "msg", "data", "message"}) {
    Json without = good;
    without.erase(key);
    EXPECT_THROW(CourseSubCategoryResponseModel::fromJson(without), JsonReadError) << key;
  }
  for (const char* key : {"sub_exam_category", "sortingparam"}) {
    // The same check one level down: a flaw in a single subcategory fails the whole reply.
    Json without = good;
    without["data"][0].erase(key);
    EXPECT_THROW(CourseSubCategoryResponseModel::fromJson(without), JsonReadError) << key;
    Json number = good;
    number["data"][0][key] = 1;
    EXPECT_THROW(CourseSubCategoryResponseModel::fromJson(number), JsonReadError) << key;
  }
}

TEST(FeaturedClassDataTest, EveryKeyIsARequiredTextAndPublishedADateTime) {
  const auto video = FeaturedClassData::fromJson(featuredVideo());
  const Json written = video.toJson();
  // The date gains a "T" and milliseconds on writing, and the next check needs that form to be
  // readable as well.
  EXPECT_EQ(written["published"], "2024-03-05T18:00:00.000");
  EXPECT_EQ(std::prev(written.end()).key(), "duration");
  EXPECT_EQ(FeaturedClassData::fromJson(written), video);

  // items() refers to its map without owning it, so the record needs a name; looping over a
  // temporary's items would read a destroyed object.
  const Json complete = featuredVideo();
  for (const auto& [key, value] : complete.items()) {
    Json without = featuredVideo();
    without.erase(key);
    EXPECT_THROW(FeaturedClassData::fromJson(without), JsonReadError) << key;
    Json number = featuredVideo();
    number[key] = 5;
    EXPECT_THROW(FeaturedClassData::fromJson(number), JsonReadError) << key;
  }
  Json notADate = featuredVideo();
  // Still a text, so the kind is right and it is the date parsing that fails.
  notADate["published"] = "yesterday";
  EXPECT_THROW(FeaturedClassData::fromJson(notADate), JsonReadError);

  Json reply{{"status", 200}, {"msg", "ok"}, {"data", Json::array({featuredVideo()})}, {"message", "Success"}, {"total", 1}};
  const Json envelope = FeaturedClassResponse::fromJson(reply).toJson();
  EXPECT_EQ(envelope.begin().key(), "status");
  EXPECT_EQ(std::prev(envelope.end()).key(), "total");
  // `total` is required here too, although the list itself is intact.
  reply.erase("total");
  EXPECT_THROW(FeaturedClassResponse::fromJson(reply), JsonReadError);
}

}  // namespace
}  // namespace app::models
