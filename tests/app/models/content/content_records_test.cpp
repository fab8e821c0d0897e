/*
 * Checks the records for course content, study material, notes and job alerts by reading JSON
 * maps, writing them back and reading them again. The records differ in strictness, and that is
 * what the cases pin down: some fields carry whatever kind of value came, others throw
 * JsonReadError unless they are texts, and a missing key may be an error, an unset field or an
 * empty one. An error in a nested item passes up and fails the whole reply or course. Several
 * cases damage a good map one key at a time to show which key is responsible.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/models/catalogue/all_course_data.h"
#include "app/models/catalogue/carried_value.h"
#include "app/models/content/course_record_data.h"
#include "app/models/content/dynamic_notes_records.h"
#include "app/models/content/job_alert_records.h"
#include "app/models/content/notes2_pdf_data.h"
#include "app/models/content/study_material_data.h"

namespace app::models {
namespace {

// Every key of a content item, each with a value of the kind the back-end sends (texts, numbers,
// nulls, the boolean and the lists).
Json everyKey() {
  // Similar fields deliberately differ in kind, such as id as text and parent_id as a number, so a
  // reader that converted everything to one kind would be caught on writing.
  return Json::parse(R"({
    "study_material_link": "sm:iv", "quorvel_version": "5.10", "id": "710", "parent_id": 70, "Title": "Lesson 1",
    "material_type": "VIDEO", "file_link": "f:iv", "livestream_links": [{"quality": "720p", "path": "p"}],
    "low_latency_enabled": true, "meeting_id": null, "meeting_password": "", "thumbnail": "abc123", "course_id": "14",
    "live_type": 6, "live_status": "2", "exam": "For All", "subject": -1, "topic": "-1", "concept": -1, "section": -1,
    "pdf_link": "p1:iv", "pdf_link2": "", "date_and_time": "28-02-2025 at 10:38 pm", "strtotime": 1740762480,
    "download_link": "d:iv", "download_link2": "0", "download_links": [{"bitrate": "800", "quality": "360p", "file_size": 12, "path": "x"}],
    "links": [1, "two", null], "chat_status": 1, "video_id": "v710", "ytFlag": "0", "app_status": "1",
    "recording_schedule": "rs", "recording_hls": null, "media_id": "m:iv", "free_flag": 1, "open_outside_flag": "0",
    "is_premiere": "0", "filter": -1, "filter_name": "", "special_course": "0", "quiz_title_id": "-1",
    "test_title_id": "76", "live_quiz_id": -1, "save_flag": "3", "sortingparam": 4, "live_rewind_enable": "1",
    "embed_url": "", "videos_count": 3, "files_count": "2", "tests_count": 0, "max_time_allowed": "30",
    "duration": "12:05", "current_position": 0, "recording_type": "3", "video_player_token": "t",
    "video_player_url": "https://player.test", "cookie_key": "k", "cookie_value": "v", "is_purchased": "1",
    "enable_video_download": "0"})");
}

TEST(ContentItem, ReadBackFromItsOwnMapKeepsAllSixtyOneKeysAndTheirKinds) {
  const Json sent = everyKey();
  // Guards the sample itself: a key dropped from the text above would otherwise shrink the test
  // unnoticed.
  ASSERT_EQ(sent.size(), 61u);
  const auto item = CourseRecordData::fromJson(sent);
  const Json written = item.toJson();
  EXPECT_EQ(written.size(), 61u);
  for (const auto& [key, value] : sent.items()) {
    ASSERT_TRUE(written.contains(key)) << key;
    // The type is compared separately because nlohmann::json treats numbers of different types as
    // equal, so 1 and 1.0 would pass the value check alone.
    EXPECT_EQ(written[key].type(), value.type()) << key;
    EXPECT_EQ(written[key], value) << key;
  }
  EXPECT_EQ(CourseRecordData::fromJson(written), item);
  EXPECT_TRUE(isFlagOn(item.freeFlag)) << "the number 1 unlocks as the text does";
}

TEST(ContentItem, TheListsAndTheBooleanAreStrictAndTheEnvelopeNeedsItsTotal) {
  // Each row changes a fresh copy of the full map. Only download_links may be absent or null;
  // links and livestream_links must be lists, and a quality link without its path fails the item
  // that holds it.
  struct Case {
    const char* name;
    std::function<void(Json&)> change;
    bool reads;
  } cases[] = {
      {"no download_links", [](Json& m) { m.erase("download_links"); }, true},
      {"null download_links", [](Json& m) { m["download_links"] = nullptr; }, true},
      {"no links", [](Json& m) { m.erase("links"); }, false},
      {"links not a list", [](Json& m) { m["links"] = "1,2"; }, false},
      {"no livestream_links", [](Json& m) { m.erase("livestream_links"); }, false},
      {"low_latency_enabled as text", [](Json& m) { m["low_latency_enabled"] = "false"; }, false},
      {"a bad quality link", [](Json& m) { m["download_links"][0].erase("path"); }, false},
  };
  for (const auto& c : cases) {
    Json map = everyKey();
    c.change(map);
    if (c.reads) EXPECT_NO_THROW(CourseRecordData::fromJson(map)) << c.name;
    else EXPECT_THROW(CourseRecordData::fromJson(map), JsonReadError) << c.name;
  }
  // An absent download_links reads as an empty list, so callers can loop over it without a
  // presence check.
  EXPECT_TRUE(CourseRecordData::fromJson([] { Json m = everyKey(); m.erase("download_links"); return m; }()).downloadLinks.empty());

  Json envelope{{"status", 200}, {"data", Json::array({everyKey()})}, {"message", "ok"}, {"total", 1}};
  const auto reply = CourseRecordResponse::fromJson(envelope);
  EXPECT_FALSE(reply.msg) << "msg may be absent";
  EXPECT_EQ(reply.toJson()["msg"], nullptr);
  // The reply was readable until this point even without msg, so the missing total alone causes
  // the failure.
  envelope.erase("total");
  EXPECT_THROW(CourseRecordResponse::fromJson(envelope), JsonReadError);
}

TEST(ContentItem, ACourseHoldsItsContentsAsItemsAndOneBadItemFailsIt) {
  Json course{{"id", "14"}, {"contents", Json::array({everyKey()})}};
  const auto read = AllCourseData::fromJson(course);
  ASSERT_EQ(read.contents->size(), 1u);
  EXPECT_EQ(textForm(read.contents->at(0).title), "Lesson 1");
  // The comparison goes through the item's own reading and writing, so contents inside a course
  // must come out the same as an item handled alone.
  EXPECT_EQ(read.toJson()["contents"][0], CourseRecordData::fromJson(everyKey()).toJson()) << "written back through the item's own map";
  // A course without contents still gets a list, just an empty one, so the dereference is valid.
  EXPECT_TRUE(AllCourseData::fromJson(Json{{"id", "14"}}).contents->empty());
  course["contents"][0].erase("links");
  EXPECT_THROW(AllCourseData::fromJson(course), JsonReadError);
}

TEST(StudyMaterial, TheReplyIsStrictAndItsItemsCarryWhateverCame) {
  // The id and purchased_status are numbers and demo_pdf is not sent at all; the item takes all of
  // this, while the reply around it is strict.
  const Json item{{"id", 501}, {"title", "Handbook"}, {"image", ""}, {"purchased_status", 1}};
  Json reply{{"message", "Success"}, {"status", 200}, {"data", Json::array({item})}, {"total", 1}};
  const auto read = StudyMaterialResponse::fromJson(reply);
  ASSERT_EQ(read.data.size(), 1u);
  EXPECT_TRUE(isFlagOn(read.data[0].purchasedStatus));
  EXPECT_TRUE(read.data[0].demoPdf.isNull());
  EXPECT_EQ(StudyMaterialResponse::fromJson(read.toJson()), read);
  for (const char* key : {"message", "status", "data", "total"}) {
    // A new copy for each key keeps the failures apart, since an earlier erasure would make every
    // later one throw too.
    Json broken = reply;
    broken.erase(key);
    EXPECT_THROW(StudyMaterialResponse::fromJson(broken), JsonReadError) << key;
  }
  reply["total"] = "1";
  EXPECT_THROW(StudyMaterialResponse::fromJson(reply), JsonReadError) << "a total as text";
}

TEST(DynamicNotes, RequiredTextsFailTheReplyAndAMissingCategoryIsEmpty) {
  const Json note{{"id", "1101"}, {"title", "Kinematics"}, {"pdf_link", "https://x/k.pdf"}, {"save_flag", "1"}, {"price", "0.00"}};
  Json reply{{"status", 200}, {"msg", "ok"}, {"data", Json::array({note})}, {"message", "ok"}};
  const auto read = DynamicNotesResponseModel::fromJson(reply);
  EXPECT_EQ(read.data.at(0).price, "0.00");
  // purchased_status was not sent and stays unset, unlike the required texts, whose absence
  // throws.
  EXPECT_FALSE(read.data.at(0).purchasedStatus);
  // Five keys were sent and nine are written, so keys without a value are still present in the
  // output.
  EXPECT_EQ(read.toJson()["data"][0].size(), 9u);
  EXPECT_EQ(DynamicNotesResponseModel::fromJson(read.toJson()), read);
  reply["data"][0]["id"] = 1101;
  EXPECT_THROW(DynamicNotesResponseModel::fromJson(reply), JsonReadError) << "an id as a number";
  // The id is put back first, so the next failure can come only from the missing msg.
  reply["data"][0]["id"] = "1101";
  reply.erase("msg");
  EXPECT_THROW(DynamicNotesResponseModel::fromJson(reply), JsonReadError);

  // Three ways of giving a category: absent, null and a text. The first two both read as the empty
  // text and keep their place in the list.
  const auto categories = DynamicNotesCategoryResponseModel::fromJson(
      Json{{"status", 200}, {"msg", ""}, {"data", Json::array({Json::object(), Json{{"category", nullptr}}, Json{{"category", "Physics"}}})}, {"message", ""}});
  ASSERT_EQ(categories.data.size(), 3u);
  EXPECT_EQ(categories.data[0].category, "");
  EXPECT_EQ(categories.data[1].category, "");
  EXPECT_EQ(categories.data[2].toJson(), (Json{{"category", "Physics"}}));
}

TEST(Notes2, KeysMayBeAbsentButNotOfAnotherKind) {
  const auto empty = Notes2PdfsByCategoryResponse::fromJson(Json::object());
  EXPECT_FALSE(empty.data) << "no data: unset, not empty";
  // An unset list is left out on writing, so that reading it again gives unset and not an empty
  // list.
  EXPECT_FALSE(empty.toJson().contains("data"));
  const auto read = Notes2PdfsByCategoryResponse::fromJson(
      Json{{"status", 200}, {"data", Json::array({Json{{"id", "7001"}, {"purchased_status", 1}}, Json::object()})}});
  ASSERT_EQ(read.data->size(), 2u);
  // This field is turned into text: the number 1 becomes "1", and an absent value becomes the
  // four-letter text "null". Code that tests it for emptiness would therefore take the absent
  // value for a real one.
  EXPECT_EQ(read.data->at(0).purchasedStatus, "1");
  EXPECT_EQ(read.data->at(1).purchasedStatus, "null");
  EXPECT_EQ(Notes2PdfsByCategoryResponse::fromJson(read.toJson()), read);
  // A number is accepted for purchased_status but not for price, which must be text when it is
  // present.
  EXPECT_THROW(Notes2PdfsByCategoryResponse::fromJson(Json{{"data", Json::array({Json{{"price", 49}}})}}), JsonReadError);
  EXPECT_THROW(Notes2CategoriesResponse::fromJson(Json{{"status", "200"}}), JsonReadError);
  // An absent category stays unset here, while the dynamic notes category reads it as the empty
  // text.
  EXPECT_FALSE(Notes2CategoriesResponse::fromJson(Json{{"data", Json::array({Json::object()})}}).data->at(0).category);
}

TEST(JobAlerts, EveryKeyIsRequiredTextAndWrittenInOrder) {
  // title_hi and image are empty on purpose: an empty text is a valid value, and only an absent
  // key is refused.
  const Json alert{{"id", "1"}, {"title", "Vacancy"}, {"title_hi", ""}, {"link", "https://x/a.pdf"}, {"category", "1"}, {"image", ""}};
  Json reply{{"status", 200}, {"message", "ok"}, {"data", Json::array({alert})}, {"total", 1}};
  const auto read = JobAlerList::fromJson(reply);
  EXPECT_EQ(read.data.at(0).toJson(), alert);
  // Alphabetical order would put data first, so this shows that the keys are written in a fixed
  // order of their own.
  EXPECT_EQ(read.toJson().begin().key(), "status");
  reply["data"][0].erase("image");
  EXPECT_THROW(JobAlerList::fromJson(reply), JsonReadError) << "an alert without image";
  // Repairs the alert, leaving the erased total as the one cause of the next failure.
  reply["data"][0]["image"] = "";
  reply.erase("total");
  EXPECT_THROW(JobAlerList::fromJson(reply), JsonReadError) << "a reply without total";
}

}  // namespace
}  // namespace app::models
