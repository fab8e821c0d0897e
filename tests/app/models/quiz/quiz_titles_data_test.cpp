/*
 * Checks how quiz titles are read, written and derived from a course's content item. A sample quiz
 * goes through fromJson and toJson, with its dates compared as local times and its absent values
 * as defaults or nulls. The failure cases alter one key of that sample and place it in a reply,
 * where it must refuse the whole list. The last test takes the other way in, from a
 * CourseRecordData, which brings no dates.
 */
#include "app/models/quiz/quiz_titles_data.h"

#include <gtest/gtest.h>

#include <ctime>

#include "app/models/content/course_record_data.h"
#include "app/models/json.h"

namespace app::models {
namespace {

// The three dates are written differently on purpose: with a T, with a blank, and with a closing
// Z. Only nine keys are sent, so the rest show how absent values are handled.
Json sampleQuiz() {
  return Json::parse(R"({"id": "41", "title": "Mole Concept", "exam": "Chemistry", "time": "10",
                         "datetime": "2026-12-01T09:00:00", "datetimestart": "2026-12-01 09:30:15",
                         "datetimeend": "2026-12-02T09:00:00Z", "show_instant_solution": "1", "totalquestion": 5})");
}

TEST(QuizTitlesDataTest, ReadsTheQuizWithItsLocalDatesAndWritesItBackInOrder) {
  const auto quiz = QuizTitlesData::fromJson(sampleQuiz());
  EXPECT_EQ(quiz.allowAttempt, -1) << "missing";
  EXPECT_EQ(quiz.totalquestion, 5);
  EXPECT_FALSE(quiz.marks);
  // A blank between date and time, no zone: that local time.
  std::tm local{.tm_sec = 15, .tm_min = 30, .tm_hour = 9, .tm_mday = 1, .tm_mon = 11, .tm_year = 126, .tm_isdst = -1};
  // tm counts months from 0 and years from 1900, so 11 and 126 mean December 2026. With tm_isdst
  // at -1, mktime works out daylight saving itself, which keeps the test independent of the
  // machine's zone.
  EXPECT_EQ(quiz.datetimestart, std::chrono::system_clock::from_time_t(std::mktime(&local)));

  const Json written = quiz.toJson();
  // All 20 keys are written although the sample sends nine; a missing value such as marks becomes
  // null, while allow_attempt carries its default.
  EXPECT_EQ(written.size(), 20u);
  EXPECT_EQ(written.begin().key(), "id");
  EXPECT_EQ(std::prev(written.end()).key(), "pdf_link");
  EXPECT_EQ(written["datetimestart"], "2026-12-01T09:30:15.000");
  EXPECT_EQ(written["allow_attempt"], -1);
  EXPECT_TRUE(written["marks"].is_null());
  EXPECT_EQ(QuizTitlesData::fromJson(written), quiz);

  // An explicit null must give the same default as a missing key.
  Json withNull = sampleQuiz();
  withNull["allow_attempt"] = nullptr;
  EXPECT_EQ(QuizTitlesData::fromJson(withNull).allowAttempt, -1);
}

TEST(QuizTitlesDataTest, OneBadQuizFailsTheWholeReply) {
  struct Case {
    const char* why;
    const char* key;
    Json value;
  };
  const Case cases[] = {
      {"a number for an optional text", "time", 10},
      {"a day-first date", "datetimestart", "01-12-2026 09:00:00"},
      {"a required text missing", "exam", Json()},
      {"text for an optional whole number", "allow_attempt", "1"},
  };
  for (const auto& c : cases) {
    Json bad = sampleQuiz();
    // A null value in the table means that the key is removed, not that null is sent.
    if (c.value.is_null())
      bad.erase(c.key);
    else
      bad[c.key] = c.value;
    const Json reply{{"status", 200}, {"msg", "ok"}, {"data", Json::array({sampleQuiz(), bad})}, {"message", "Success"}};
    EXPECT_THROW(QuizTitlesResponse::fromJson(reply), JsonReadError) << c.why;
  }
  // The time may be absent, but the table above shows that a number in its place is refused.
  Json noTime = sampleQuiz();
  noTime.erase("time");
  const Json reply{{"status", 200}, {"msg", "ok"}, {"data", Json::array({noTime})}, {"message", "Success"}};
  EXPECT_FALSE(QuizTitlesResponse::fromJson(reply).data.at(0).time);
  // The list is empty here, so the missing "message" alone causes the refusal; "msg" does not
  // stand in for it.
  EXPECT_THROW(QuizTitlesResponse::fromJson(Json{{"status", 200}, {"msg", "ok"}, {"data", Json::array()}}), JsonReadError);
}

TEST(QuizTitlesDataTest, AContentItemGivesAQuizWithoutDates) {
  const auto item = CourseRecordData::fromJson(Json::parse(
      R"({"id": "612", "Title": "Daily quiz", "material_type": "QUIZ", "livestream_links": [], "low_latency_enabled": false,
          "download_links": [], "links": [], "quiz_title_id": "41", "exam": "Chemistry",
          "max_time_allowed": "10"})"));
  // The quiz takes its id from quiz_title_id, "41", not from the item's own id "612", and its time
  // from max_time_allowed.
  const auto quiz = QuizTitlesData::fromCourseRecordData(item);
  EXPECT_EQ(quiz.id, "41");
  EXPECT_EQ(quiz.title, "Daily quiz");
  EXPECT_EQ(quiz.time, "10");
  const Json written = quiz.toJson();
  for (const char* key : {"datetime", "datetimestart", "datetimeend", "show_solutions", "show_rank"})
    EXPECT_TRUE(written[key].is_null()) << key;
}

}  // namespace
}  // namespace app::models
