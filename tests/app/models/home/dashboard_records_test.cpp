/*
 * Checks the records for course categories, daily quizzes, testimonials and test passes. Each is
 * read from a JSON map and the cases show which keys must be there, which kinds of value are
 * refused and what the written form looks like. Categories and the quiz and testimonial replies
 * insist on their keys, while a test pass accepts many absent ones and fills them in when written.
 */
#include <gtest/gtest.h>

#include "app/models/catalogue/course_category_data.h"
#include "app/models/community/testimonial_data.h"
#include "app/models/json.h"
#include "app/models/payments/test_pass_data.h"
#include "app/models/quiz/daily_quiz_data.h"

namespace app::models {
namespace {

TEST(DashboardRecordsTest, CategoryKeysAreRequiredTextsWrittenInTheirOrder) {
  // examslugify comes first here but must be written last, which proves that the writer uses its
  // own order and does not repeat the input's.
  const Json category = Json::parse(R"({"examslugify": "olympiad", "id": "2", "exam_name": "Olympiad",
      "exam_category": "Olympiad", "exam_logo": "", "app_category": "1", "sortingparam": "2", "enable": "1",
      "gif_display": "0"})");
  const auto read = CourseCategoryData::fromJson(category);
  EXPECT_EQ(read.examCategory, "Olympiad");
  const Json written = read.toJson();
  std::vector<std::string> keys;
  for (const auto& [key, value] : written.items()) keys.push_back(key);
  EXPECT_EQ(keys, (std::vector<std::string>{"id", "exam_name", "exam_category", "exam_logo", "app_category",
                                             "sortingparam", "enable", "gif_display", "examslugify"}));
  // The two keys tried are the first and last of the written order; each must fail both when
  // absent and when sent as a number.
  for (const char* key : {"id", "examslugify"}) {
    Json without = category;
    without.erase(key);
    EXPECT_THROW(CourseCategoryData::fromJson(without), JsonReadError) << key;
    Json number = category;
    number[key] = 2;
    EXPECT_THROW(CourseCategoryData::fromJson(number), JsonReadError) << key;
  }
}

TEST(DashboardRecordsTest, QuizAndTestimonialEnvelopesInsistOnTheirKeys) {
  const Json quiz = Json::parse(R"({"status": 200, "msg": "ok", "message": "Success", "data": [{"exam": "Maths"}]})");
  EXPECT_EQ(DailyQuizResponse::fromJson(quiz).data, std::vector<DailyQuizData>{{"Maths"}});
  for (const char* key : {"status", "msg", "message", "data"}) {
    Json without = quiz;
    without.erase(key);
    EXPECT_THROW(DailyQuizResponse::fromJson(without), JsonReadError) << key;
  }

  // The name is null but present, which is allowed. The image is an empty text, and the copy below
  // without that key must fail, so null and absent are not treated alike in this record.
  const Json reply = Json::parse(R"({"status": 200, "total": 1, "message": "Success",
      "data": [{"testimonial": "Good", "rating": "4.0", "name": null, "image": ""}]})");
  const auto read = TestimonialResponse::fromJson(reply);
  EXPECT_EQ(read.data.at(0).name, "") << "a null name reads as empty";
  Json noImage = reply;
  noImage["data"][0].erase("image");
  EXPECT_THROW(TestimonialResponse::fromJson(noImage), JsonReadError);
  Json noTotal = reply;
  noTotal.erase("total");
  EXPECT_THROW(TestimonialResponse::fromJson(noTotal), JsonReadError);
}

TEST(DashboardRecordsTest, TestPassWritesEveryKeyWithDatesAloneAndListsEmpty) {
  // Only five keys are sent, one for each kind of field that gets special handling: a number, a
  // date with a time, a free-form map and a list, next to a plain text.
  const Json pass = Json::parse(R"({"id": "9", "is_paid": 1, "expiryDate": "2030-03-05T14:30:00",
      "book": {"any": true}, "pricing_plans": [{"plan": 1}]})");
  const auto read = TestPassData::fromJson(pass);
  const Json written = read.toJson();
  EXPECT_EQ(written.size(), 77u);
  EXPECT_EQ(written.begin().key(), "id");
  // Iterators are used to reach the last key, since end() itself points past it.
  EXPECT_EQ((--written.end()).key(), "exam_id");
  // The time part 14:30:00 is cut off on writing, so the hour cannot be recovered from a stored
  // pass.
  EXPECT_EQ(written["expiryDate"], "2030-03-05");
  EXPECT_TRUE(written["start_date"].is_null());
  EXPECT_EQ(written["upsell_items"], Json::array()) << "a missing list is written as an empty list";
  EXPECT_EQ(written["pricing_plans"].size(), 1u);
  // The book map passes through unchanged, whatever keys it holds.
  EXPECT_EQ(written["book"], pass["book"]);
  EXPECT_TRUE(written["course_name"].is_null());
  // The comparison is made on the written maps because the first reading saw a date with a time
  // and the second sees only the day. It also shows that the short date form and the added nulls
  // are readable.
  EXPECT_EQ(TestPassData::fromJson(written).toJson(), written) << "the stored form reads back";

  struct Case {
    const char* key;
    Json value;
  };
  // is_paid must be a number and price a text, so each row sends the opposite kind. A date fails
  // both as unreadable text and as a number, and a list may be absent but not a map.
  for (const auto& bad : std::vector<Case>{{"is_paid", "1"}, {"price", 499}, {"expiryDate", "soon"},
                                           {"expiryDate", 5}, {"upsell_items", Json::object()}}) {
    Json changed = pass;
    changed[bad.key] = bad.value;
    EXPECT_THROW(TestPassData::fromJson(changed), JsonReadError) << bad.key;
  }

  // An empty reply is accepted and gives no passes, but a status of the wrong kind or a single bad
  // pass still fails it.
  EXPECT_TRUE(TestPassResponse::fromJson(Json::object()).data.empty());
  EXPECT_THROW(TestPassResponse::fromJson(Json{{"status", "200"}}), JsonReadError);
  EXPECT_THROW(TestPassResponse::fromJson(Json{{"data", Json::array({Json{{"is_paid", "x"}}})}}), JsonReadError);
}

}  // namespace
}  // namespace app::models
