/*
 * Reads and writes the bonus episodes as one course plus a list of records, and builds a fixed
 * sample of the same shape. The sample is first made as JSON and then goes through the same
 * fromJson functions as stored data. It therefore has to satisfy their requirements, and a change
 * to what they demand may need a change to the sample too.
 */
#include "app/models/content/bonus_episodes.h"

#include "app/api/security.h"
#include "app/config/edition_settings.h"
#include "app/config/membership_settings.h"
#include "app/models/json.h"

namespace app::models {

namespace {

// The sample links in the enciphered form the back-end sends ("cipher:iv"), pointing at the
// edition's own media host.
std::string enciphered(const std::string& path) {
  // The origin joins the path before encryption, so the cipher covers the full address, and the iv
  // follows the colon as plain text. Both origin and iv are looked up at each call rather than
  // stored.
  return Security::encrypt(apiBaseOrigin() + path) + ":" + EditionSettings::current().cipherIv;
}

// Builds the course as JSON for AllCourseData::fromJson. Its id "1542" is repeated as course_id in
// each sample episode, so the two must change together.
Json sampleCourse() {
  Json course{{"id", "1542"},         {"type", "COURSE"},        {"parent_id", "-1"},      {"course_slug", "ostravelle"},
              {"course_name", "Ostravelle"}, {"course_description", "<p>.</p>"}, {"currency", "INR"},
              {"folder_wise_course", 1}, {"is_paid", 1},           {"allow_payment", "1"},   {"enable", "1"},
              {"view_in_web", "1"},      {"price", "-1"},          {"mrp", "-1"},            {"price_without_gst", "-1"},
              {"extended_validity_price", "-1"}, {"price_kicker", "0.00"}, {"quorvel_price", "20"},
              {"validity", "6"},         {"validity_type", "MONTHS"}, {"start_date", "2025-02-28"},
              {"expiryDate", "2026-02-28"}, {"extended_validity", "4"}, {"videos_count", "9"},
              {"files_count", "0"},      {"tests_count", "0"},     {"quiz_count", "0"},      {"images_count", "0"}};
  // The tab flags are the text "0", not a number, in the same form as "enable" above.
  for (const char* tab : {"show_live_upcoming_tab", "show_content_tab", "show_test_tab", "show_my_doubts_tab",
                          "show_all_doubts_tab", "show_telegram_tab", "show_quiz_tab", "show_web_tab", "show_demo_tab",
                          "show_feed_tab"})
    course[tab] = "0";
  // These keys are present with empty lists rather than left out.
  for (const char* list : {"subscription_plans", "pricing_plans", "upsell_items", "installmentplan", "featured_discounts"})
    course[list] = Json::array();
  return course;
}

// Derives the varying fields from n. For n = 3 the id is "90003", the title "Bonus Episode 03"
// without its zero, that is "Bonus Episode 3", and the duration "8:00". The empty livestream_links
// and links lists and the low_latency_enabled flag must stay, because CourseRecordData::fromJson
// throws without them.
Json sampleEpisode(int n) {
  const std::string number = std::to_string(n);
  // Odd numbers get the 360 clip and even ones the 720 clip, while the single download_links entry
  // is the 360 clip for both.
  const std::string clip = n % 2 ? "/media/clip_360.mp4" : "/media/clip_720.mp4";
  // Pads the day to two digits, so 9 gives "09"; the month is fixed, which limits n to the days of
  // March.
  const std::string day = (n < 10 ? "0" : "") + number;
  return Json{{"id", std::to_string(90000 + n)},
              {"Title", "Bonus Episode " + number},
              {"material_type", "VIDEO"},
              {"file_link", enciphered(clip)},
              {"livestream_links", Json::array()},
              {"low_latency_enabled", false},
              {"thumbnail", "assets/images/flavors/ostravelle/episode.png"},
              {"course_id", "1542"},
              {"live_type", "1"},
              {"live_status", 3},
              {"exam", "For All"},
              {"subject", -1},
              {"topic", -1},
              {"concept", -1},
              {"section", -1},
              {"date_and_time", "2025-03-" + day + " 18:00:00"},
              {"strtotime", std::to_string(1740852000 + n * 86400)},
              {"download_link", enciphered(clip)},
              {"download_links", Json::array({Json{{"bitrate", "800"}, {"quality", "360p"}, {"file_size", nullptr},
                                                   {"path", enciphered("/media/clip_360.mp4")}}})},
              {"links", Json::array()},
              {"chat_status", "2"},
              {"ytFlag", 0},
              {"free_flag", 0},
              {"save_flag", "0"},
              {"live_rewind_enable", "1"},
              {"recording_type", "4"},
              {"quorvel_version", "0.00"},
              {"video_player_token", ""},
              {"video_player_url", ""},
              {"embed_url", ""},
              {"media_id", ""},
              {"test_title_id", "-1"},
              {"quiz_title_id", "-1"},
              {"is_purchased", "1"},
              {"duration", std::to_string(5 + n) + ":00"}};
}

}  // namespace

// Reads the course first and then the records in list order. One record that fails to read throws
// out of the whole call, so there is no partial result.
BonusEpisodes BonusEpisodes::fromJson(const Json& map) {
  requireMap(map, "BonusEpisodes");
  BonusEpisodes episodes;
  episodes.allCourses = AllCourseData::fromJson(requireObject(map, "allCourses"));
  const Json* records = findKey(map, "courseRecords");
  // A null fails here like a missing key, while an empty list is accepted and gives no records.
  if (!records || !records->is_array()) throw JsonReadError("\"courseRecords\": expected a list");
  for (const auto& record : *records) episodes.courseRecords.push_back(CourseRecordData::fromJson(record));
  return episodes;
}

// Starting from an array keeps an empty record list as [], which fromJson accepts; null would be
// rejected.
Json BonusEpisodes::toJson() const {
  Json records = Json::array();
  for (const auto& record : courseRecords) records.push_back(record.toJson());
  return Json{{"allCourses", allCourses.toJson()}, {"courseRecords", std::move(records)}};
}

BonusEpisodes sampleBonusEpisodes() {
  BonusEpisodes episodes;
  episodes.allCourses = AllCourseData::fromJson(sampleCourse());
  Json reply{{"status", 200}, {"msg", "Success"}, {"data", Json::array()}, {"message", "Success"}, {"total", 9}};
  // The nine episodes agree with the total of 9 here and with videos_count "9" in the sample
  // course.
  for (int n = 1; n <= 9; ++n) reply["data"].push_back(sampleEpisode(n));
  for (const auto& record : reply["data"]) episodes.courseRecords.push_back(CourseRecordData::fromJson(record));
  return episodes;
}

}  // namespace app::models
