/*
 * Checks how catalogue courses and the user's own courses are read, written and converted. Reading
 * is lenient about missing keys but strict about the kind of many that are present, and writing
 * gives the full set of keys whatever came in. Most tests therefore read a small literal, look at
 * some fields, then write it and compare the result. The linked address is the exception to the
 * round trip: AllCourseData opens it on reading and leaves it out on writing, while MyCourseData
 * carries it as it came.
 */
#include "app/models/catalogue/all_course_data.h"

#include <gtest/gtest.h>

#include "app/models/catalogue/carried_value.h"
#include "app/models/catalogue/my_course_data.h"
#include "app/models/home/record_lists.h"
#include "app/models/json.h"

namespace app::models {
namespace {

// Positions such as keys[19] below mean something only because Json keeps the order in which keys
// were written.
std::vector<std::string> keysOf(const Json& map) {
  std::vector<std::string> keys;
  for (const auto& [key, value] : map.items()) keys.push_back(key);
  return keys;
}

TEST(AllCourseDataTest, AnEmptyCourseWritesEveryKeyWithNullAndTheTwoEmptyLists) {
  const auto course = AllCourseData::fromJson(Json::object());
  EXPECT_TRUE(course.id.isNull());
  // One check for four optionals: it fails if any of them holds a value.
  EXPECT_FALSE(course.book || course.upsellItems || course.installmentplan || course.featuredDiscounts);
  EXPECT_FALSE(course.linkedApiUrl);

  const Json written = course.toJson();
  const auto keys = keysOf(written);
  ASSERT_EQ(keys.size(), 87u);
  EXPECT_EQ(keys.front(), "id");
  EXPECT_EQ(keys[19], "book");
  EXPECT_EQ(keys[44], "installment_price");
  EXPECT_EQ(keys.back(), "contents");
  for (const auto& [key, value] : written.items()) {
    // These two lists are written as empty arrays even when nothing was read; every other key is
    // written as null.
    if (key == "subscription_plans" || key == "contents")
      EXPECT_EQ(value, Json::array()) << key;
    else
      EXPECT_TRUE(value.is_null()) << key;
  }
  // Holds only if a missing list reads the same as an empty one and a missing value the same as
  // null.
  EXPECT_EQ(AllCourseData::fromJson(written), course);
}

TEST(AllCourseDataTest, ValuesComeBackAsTheyArrived) {
  const Json sent = Json::parse(R"({
    "id": 11, "course_name": "Maths", "is_paid": 1, "price": "4999", "type": "COURSE",
    "book": {"id": "5", "title": "Workbook", "price": 350},
    "study_material": {"id": "9", "pdf_link": "https://x/a.pdf"},
    "installment_price": 999, "installmentplan": [{"id": "1"}], "upsell_items": [{"id": "u1"}],
    "contents": [{"id": "901", "Title": "Warm-up", "material_type": "VIDEO", "livestream_links": [], "low_latency_enabled": false, "links": []}], "currency": "INR", "enable_download": "1"})");
  const auto course = AllCourseData::fromJson(sent);
  EXPECT_EQ(textForm(course.id), "11");
  EXPECT_TRUE(isFlagOn(course.isPaid));
  // The flag counts as on both for the number 1 and for the text "1".
  EXPECT_TRUE(isFlagOn(AllCourseData::fromJson(Json{{"is_paid", "1"}}).isPaid));
  EXPECT_EQ(textForm(course.book->price), "350");
  // Sent as the integer 999 and kept as a floating-point number.
  EXPECT_EQ(course.installmentPrice, 999.0);
  EXPECT_EQ(course.contents->size(), 1u);

  const Json written = course.toJson();
  // textForm gives "11" for display, but the value itself stays the number it was.
  EXPECT_EQ(written["id"], 11) << "not turned into text";
  EXPECT_EQ(written["book"]["title"], "Workbook");
  // Nested records are filled up too: the book came with 3 keys and the study material with 2.
  EXPECT_EQ(written["book"].size(), 19u);
  EXPECT_EQ(written["study_material"].size(), 18u);
  // An add-on is written as its record writes it: every one of its keys, the missing ones null.
  EXPECT_EQ(written["upsell_items"][0]["id"], "u1");
  EXPECT_EQ(written["upsell_items"][0].size(), 96u);
  EXPECT_TRUE(written["upsell_items"][0]["upsell_id"].is_null());
  EXPECT_EQ(AllCourseData::fromJson(written), course);
}

// A map handed over is shared by the course's values instead of copied: the course reads the same
// as one read in place, and its values outlive the list they came from.
TEST(AllCourseDataTest, ACourseFromAHandedOverMapReadsTheSameAndOutlivesItsList) {
  // The long name needs storage of its own on the heap, so a course left pointing into a destroyed
  // list would not read back properly.
  const Json sent = Json::parse(R"({"data": [{"id": "11", "course_name": "A course name too long for the string's own room",
    "book": {"id": "5", "title": "Workbook"}, "installmentplan": [{"id": "1"}], "currency": "INR",
    "contents": [{"id": "901", "Title": "Warm-up", "material_type": "VIDEO", "livestream_links": [], "low_latency_enabled": false, "links": []}]}]})");
  const auto inPlace = AllCourseData::fromJson(sent["data"][0]);
  // Declared outside the inner block, so that the courses are compared after `list` is gone.
  std::vector<AllCourseData> handedOver;
  {
    // A copy, because the map is moved away on the next line.
    Json list = sent;
    handedOver = home::requireRecords<AllCourseData>(std::move(list), "data");
  }
  ASSERT_EQ(handedOver.size(), 1u);
  EXPECT_EQ(handedOver[0], inPlace);
  EXPECT_EQ(handedOver[0].toJson(), inPlace.toJson());
  EXPECT_EQ(textForm(handedOver[0].courseName), "A course name too long for the string's own room");
}

TEST(AllCourseDataTest, WrongKindsFailTheRead) {
  // Each entry is a whole course with one wrong kind: an object for a list, a bad member inside a
  // list, a text for a number or the reverse. An address that cannot be opened fails too, and the
  // last entry is a list where the course itself should be.
  for (const char* bad : {R"({"book": "5"})", R"({"study_material": []})", R"({"upsell_items": {}})",
                          R"({"pricing_plans": [1]})", R"({"installmentplan": "x"})", R"({"contents": [null]})",
                          R"({"subscription_plans": "none"})", R"({"installment_price": "999"})",
                          R"({"currency": 1})", R"({"api_url": 7})", R"({"api_url": "not-a-cipher"})", "[]"}) {
    EXPECT_THROW(AllCourseData::fromJson(Json::parse(bad)), JsonReadError) << bad;
  }
  // For these keys null counts as absent, not as a wrong kind.
  EXPECT_NO_THROW(AllCourseData::fromJson(Json::parse(R"({"book": null, "currency": null, "upsell_items": null})")));
}

TEST(AllCourseDataTest, FeaturedCouponsAreReadOnlyFromAListAndBadOnesDropped) {
  struct Case {
    const char* value;
    std::optional<std::size_t> kept;
  };
  // No value means that no list is kept at all. An empty array gives a list of 0, and of the three
  // members in the last case only the object stays.
  for (const Case& c : {Case{R"("")", std::nullopt}, Case{R"({"code": "A"})", std::nullopt}, Case{"[]", 0u},
                        Case{R"([{"code": "A"}, "bad", 3])", 1u}}) {
    const auto course = AllCourseData::fromJson(Json{{"featured_discounts", Json::parse(c.value)}});
    ASSERT_EQ(course.featuredDiscounts.has_value(), c.kept.has_value()) << c.value;
    if (c.kept) {
      EXPECT_EQ(course.featuredDiscounts->size(), *c.kept);
    }
  }
}

TEST(AllCourseDataTest, AnEmptyOrNullApiAddressIsTheSlashAndIsNeverWrittenBack) {
  for (const char* sent : {R"({"api_url": ""})", R"({"api_url": null})"}) {
    const auto course = AllCourseData::fromJson(Json::parse(sent));
    EXPECT_EQ(course.linkedApiUrl, "/") << sent;
    EXPECT_FALSE(course.toJson().contains("api_url"));
    // The written course has no "api_url", and a missing key reads as no address, whereas null
    // reads as the slash.
    EXPECT_FALSE(AllCourseData::fromJson(course.toJson()).linkedApiUrl);
  }
}

TEST(MyCourseDataTest, KeysRoundTripInOrderAndConvertToACourse) {
  const Json sent = Json::parse(R"({"id": "11", "course_name": "Maths", "api_url": "enciphered:text",
    "teacher_name": "R. Iyer", "installment_price": 1250.5, "installmentplan": [{"id": "1"}], "is_paid": 1})");
  const auto mine = MyCourseData::fromJson(sent);
  const Json written = mine.toJson();
  const auto keys = keysOf(written);
  // Seven keys came in, and the whole set is written.
  ASSERT_EQ(keys.size(), 62u);
  EXPECT_EQ(keys[1], "course_name");
  EXPECT_EQ(keys.back(), "expiry_mode");
  EXPECT_EQ(written["api_url"], "enciphered:text");
  EXPECT_EQ(MyCourseData::fromJson(written), mine);

  const auto course = AllCourseData::fromMyCourseData(mine);
  // After this conversion the field holds the text as sent, but after AllCourseData::fromJson it
  // holds the opened address, so its users must know where the course came from.
  EXPECT_EQ(course.linkedApiUrl, "enciphered:text") << "left enciphered for the card to open";
  EXPECT_EQ(textForm(course.courseName), "Maths");
  EXPECT_EQ(course.installmentPrice, 1250.5);
  // A course read from JSON has empty lists here instead, so both forms must be handled.
  EXPECT_FALSE(course.subscriptionPlans || course.contents) << "none, not empty";

  EXPECT_FALSE(MyCourseData::fromJson(Json{{"installment_price", nullptr}}).installmentPrice);
  EXPECT_THROW(MyCourseData::fromJson(Json{{"installment_price", "1250"}}), JsonReadError);
}

}  // namespace
}  // namespace app::models
