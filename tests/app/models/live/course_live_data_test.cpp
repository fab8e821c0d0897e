/*
 * Checks the records for live classes and the time table: which keys a reply must hold, with which
 * types, and that a written record reads back equal. Fixture functions build one good map, and the
 * failure tests break a copy of it in one place, so a JsonReadError can be put down to that
 * change. Some fields carry whatever JSON value arrived and are compared through textForm, while
 * others are typed and refuse another kind. A record made from a chat message has to pass the same
 * reading.
 */
#include "app/models/live/course_live_data.h"

#include <gtest/gtest.h>

#include "app/models/catalogue/carried_value.h"
#include "app/models/chat/chat_data.h"
#include "app/models/json.h"
#include "app/models/live/course_time_table_data.h"

namespace app::models {
namespace {

// Gives ten of the fifty keys that the record writes. The flag low_latency_enabled and the three
// lists have to stay, because reading fails without them.
Json liveJson() {
  return Json{{"id", "801"},
              {"Title", "Bonding"},
              {"livestream_links", Json::array({Json{{"quality", "720p"}, {"path", "enc:iv"}}})},
              {"low_latency_enabled", false},
              {"download_links", Json::array({Json{{"any", 1}}})},
              {"links", Json::array()},
              {"strtotime", 1765880801},
              {"cookie_key", "qv"},
              {"folder_wise_course", "1"},
              {"is_purchased", 1}};
}

TEST(CourseLiveDataTest, WrittenAndReadBackKeepsEveryKeptFieldInTheFixedOrder) {
  const auto live = CourseLiveData::fromJson(liveJson());
  const Json written = live.toJson();
  std::vector<std::string> keys;
  for (const auto& [key, value] : written.items()) keys.push_back(key);
  // The count does not depend on the input: ten keys arrive and fifty are written.
  ASSERT_EQ(keys.size(), 50u);
  EXPECT_EQ(keys.front(), "id");
  EXPECT_EQ(keys[4], "livestream_links");
  // Index 43 is the place just before the last six, 44 to 49, so this check and the next fix the
  // order of the whole tail.
  EXPECT_EQ(keys[43], "embed_url");
  EXPECT_EQ((std::vector<std::string>(keys.end() - 6, keys.end())),
            (std::vector<std::string>{"video_player_url", "video_player_token", "cookie_key", "cookie_value",
                                      "folder_wise_course", "is_purchased"}));
  EXPECT_EQ(written["livestream_links"][0], (Json{{"quality", "720p"}, {"path", "enc:iv"}}));

  const auto again = CourseLiveData::fromJson(written);
  // Equality of the two records shows that keys absent from the first input and then written out
  // read back as the same state.
  EXPECT_EQ(again, live);
  EXPECT_EQ(textForm(again.folderWiseCourse), "1");
  EXPECT_EQ(again.cookieKey, "qv");
  EXPECT_EQ(again.downloadLinks.at(0).json(), (Json{{"any", 1}}));
}

TEST(CourseLiveDataTest, TheRequiredKeysFailTheWholeRecord) {
  struct Case {
    const char* key;
    Json value;
  };
  // There is no conversion here: neither 0 nor the text "false" passes for the flag, and null does
  // not pass for an empty list.
  const Case cases[] = {
      {"low_latency_enabled", "false"}, {"low_latency_enabled", 0}, {"low_latency_enabled", nullptr},
      {"livestream_links", Json::object()}, {"download_links", nullptr}, {"links", "none"},
      {"cookie_key", 5},
  };
  for (const auto& c : cases) {
    // Each case starts from a fresh map, so an earlier break cannot cause a later failure.
    Json map = liveJson();
    map[c.key] = c.value;
    EXPECT_THROW(CourseLiveData::fromJson(map), JsonReadError) << c.key << " = " << c.value.dump();
  }
  // Absence is tried apart from null, since a reader could treat the two differently.
  for (const char* key : {"low_latency_enabled", "livestream_links", "download_links", "links"}) {
    Json map = liveJson();
    map.erase(key);
    EXPECT_THROW(CourseLiveData::fromJson(map), JsonReadError) << key << " missing";
  }
  // Carried values take any kind.
  Json map = liveJson();
  map["Title"] = Json::array({1, 2});
  map["ytFlag"] = true;
  EXPECT_NO_THROW(CourseLiveData::fromJson(map));
}

TEST(CourseLiveDataTest, BoughtIsTheTextFormOne) {
  Json map = liveJson();
  EXPECT_TRUE(CourseLiveData::fromJson(map).isBought());
  // The number 1 and the text "1" share one text form, so both mean bought; without the key the
  // answer is no.
  map["is_purchased"] = "1";
  EXPECT_TRUE(CourseLiveData::fromJson(map).isBought());
  map.erase("is_purchased");
  EXPECT_FALSE(CourseLiveData::fromJson(map).isBought());
}

TEST(CourseLiveDataTest, AChatAnnouncementBecomesAClassWithEmptyListsAndNoPurchase) {
  ChatData chat;
  chat.videoId = "v9";
  chat.image = "https://cdn.test/9.png";
  chat.courseId = "14";
  chat.readStatus = "1";
  chat.ytFlag = false;
  chat.folderWiseCourse = true;
  const auto live = CourseLiveData::fromChat(chat);
  // The chat's single video id fills both the class id and its video id.
  EXPECT_EQ(textForm(live.id), "v9");
  EXPECT_EQ(textForm(live.videoId), "v9");
  EXPECT_EQ(textForm(live.thumbnail), "https://cdn.test/9.png");
  EXPECT_EQ(textForm(live.courseId), "14");
  EXPECT_EQ(textForm(live.chatStatus), "1");
  // A real boolean has the text form "true", not the "1" that a server reply gives for the same
  // field.
  EXPECT_EQ(textForm(live.folderWiseCourse), "true");
  EXPECT_TRUE(live.livestreamLinks.empty() && live.downloadLinks.empty() && live.links.empty());
  EXPECT_TRUE(live.title.isNull() && live.fileLink.isNull() && live.freeFlag.isNull());
  EXPECT_EQ(textForm(live.isPremiere), "false");
  EXPECT_FALSE(live.isBought());
  EXPECT_NO_THROW(CourseLiveData::fromJson(live.toJson())) << "a chat-made record writes a readable map";
}

TEST(CourseLiveUpcomingResponseTest, EmptyListsParseAndMissingEnvelopeKeysFail) {
  // A null msg is accepted here, and msg is left out of the keys erased below, unlike in the
  // recorded reply at the end.
  const Json reply{{"status", 200}, {"msg", nullptr},
                   {"data", Json{{"upcoming", Json::array()}, {"live", Json::array({liveJson()})}}},
                   {"message", "Success"}, {"total", 1}};
  const auto response = CourseLiveUpcomingResponse::fromJson(reply);
  EXPECT_TRUE(response.data.upcoming.empty());
  ASSERT_EQ(response.data.live.size(), 1u);
  // Reading what was written and writing it again must change nothing.
  EXPECT_EQ(response.toJson(), CourseLiveUpcomingResponse::fromJson(response.toJson()).toJson());
  EXPECT_EQ(response.toJson().begin().key(), "status");

  Json empty = reply;
  empty["data"]["live"] = Json::array();
  // A reply with two empty lists equals default-made data, so callers can compare against that to
  // detect it.
  EXPECT_EQ(CourseLiveUpcomingResponse::fromJson(empty).data, CourseLiveUpcomingData{});

  for (const char* key : {"status", "data", "message", "total"}) {
    Json broken = reply;
    broken.erase(key);
    EXPECT_THROW(CourseLiveUpcomingResponse::fromJson(broken), JsonReadError) << key;
  }
  Json badItem = reply;
  // One mistyped flag inside a single class fails the whole reply; the class is not skipped.
  badItem["data"]["live"][0]["low_latency_enabled"] = "1";
  EXPECT_THROW(CourseLiveUpcomingResponse::fromJson(badItem), JsonReadError);

  // The recorded-with-upcoming reply wants all five keys, msg included.
  Json recorded{{"status", 200}, {"msg", "ok"}, {"data", Json{{"upcoming", Json::array()}, {"recorded", Json::array()}}},
                {"message", "Success"}, {"total", 0}};
  EXPECT_NO_THROW(CourseRecordedUpcomingResponse::fromJson(recorded));
  recorded.erase("msg");
  EXPECT_THROW(CourseRecordedUpcomingResponse::fromJson(recorded), JsonReadError);
}

// Builds the entry in the order in which the record writes its keys. Assigning to a new key
// appends it, and the test compares order as well as values, so moving a line here would break
// that comparison.
Json timeTableEntry() {
  Json entry{{"id", "1"}, {"Title", "T"}, {"material_type", "VIDEO"}, {"file_link", ""},
             {"livestream_links", Json::array()}, {"low_latency_enabled", true}};
  for (const char* key : {"meeting_id", "meeting_password", "thumbnail", "course_id", "live_type", "live_status", "exam",
                          "subject", "topic", "concept", "section", "pdf_link", "pdf_link2", "date_and_time"})
    entry[key] = "";
  entry["strtotime"] = 1765880000;
  // Comma expressions run from left to right, so keys sharing a line are appended as they are
  // written.
  entry["download_link"] = "", entry["download_link2"] = "";
  entry["download_links"] = Json::array(), entry["links"] = Json::array({"x"});
  entry["embed_url"] = "", entry["chat_status"] = "", entry["video_id"] = "v1", entry["ytFlag"] = 0;
  for (const char* key : {"app_status", "recording_schedule", "recording_hls", "media_id", "free_flag",
                          "open_outside_flag", "is_premiere", "filter", "filter_name"})
    entry[key] = "";
  entry["special_course"] = nullptr;
  for (const char* key : {"quiz_title_id", "live_quiz_id", "save_flag", "sortingparam", "live_rewind_enable"}) entry[key] = "";
  return entry;
}

TEST(CourseTimeTableTest, EveryKeyIsRequiredWithItsType) {
  const Json reply{{"status", 200}, {"msg", "ok"}, {"data", Json::array({timeTableEntry()})}, {"message", "m"}, {"total", 1}};
  const auto table = CourseTimeTableResponse::fromJson(reply);
  ASSERT_EQ(table.data.size(), 1u);
  EXPECT_EQ(table.data[0].strtotime, 1765880000);
  EXPECT_EQ(table.data[0].toJson(), timeTableEntry()) << "the same keys in the same order";

  struct Case {
    const char* key;
    Json value;
  };
  // The right number in text form is still refused, as in "1765880000" for strtotime, and null
  // does not stand for an empty text or list.
  const Case cases[] = {{"strtotime", "1765880000"}, {"ytFlag", "0"}, {"Title", nullptr},
                        {"low_latency_enabled", "true"}, {"links", nullptr}, {"video_id", 7}};
  for (const auto& c : cases) {
    Json broken = reply;
    broken["data"][0][c.key] = c.value;
    EXPECT_THROW(CourseTimeTableResponse::fromJson(broken), JsonReadError) << c.key;
  }
  Json missing = reply;
  // The good entry holds "" for section and is accepted, so an empty text will do but an absent
  // key will not.
  missing["data"][0].erase("section");
  EXPECT_THROW(CourseTimeTableResponse::fromJson(missing), JsonReadError);
  Json special = reply;
  special["data"][0]["special_course"] = Json::array({1});
  EXPECT_NO_THROW(CourseTimeTableResponse::fromJson(special)) << "special_course takes any value";
}

}  // namespace
}  // namespace app::models
