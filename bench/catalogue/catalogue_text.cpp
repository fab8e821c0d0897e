/*
 * Makes a synthetic course-list reply of a requested size. One function turns an index into a
 * course record; the other measures the first record, works out how many fit, and wraps that many
 * in a status envelope. Nothing is random, so the same size gives the same text on each run.
 */
#include "bench/catalogue/catalogue_text.h"

#include <nlohmann/json.hpp>

namespace catalogue_bench {

namespace {

using Json = nlohmann::ordered_json;

// Most values are constant and the rest follow from the index. For i = 2500 the id is "3500", the
// price "1499", the mrp "3499", the video count "100" and the test count "40".
Json course(std::size_t i) {
  const std::string id = std::to_string(1000 + i);
  const std::string image = "https://media.example.test/courses/" + id + "/thumbnail-large.png";
  // The ordered JSON type writes keys in the order they are first assigned, so moving a line below
  // changes the reply's key order.
  Json c = Json::object();
  c["id"] = id;
  c["exam_name"] = "Banking and Insurance";
  c["exam_category"] = "12";
  c["sub_exam_category"] = "48";
  c["exam_logo"] = image;
  c["categories"] = "12,48";
  c["course_name"] = "Complete Foundation Batch " + id + " (Bilingual)";
  c["course_description"] =
      "<p>Live and recorded classes with notes, weekly tests and doubt sessions, covering the whole "
      "syllabus in Hindi and English.</p>";
  for (int f = 1; f <= 5; ++f) c["course_feature_" + std::to_string(f)] = "Feature " + std::to_string(f) + " of the batch";
  c["vod_courses"] = "1";
  c["course_thumbnail"] = image;
  c["small_course_logo"] = image;
  c["book_id"] = "0";
  c["book_compulsory"] = "0";
  c["price_kicker"] = "Best value";
  // The key stays in the text with a JSON null, so a reader meets null here and not a missing key.
  c["book"] = nullptr;
  c["study_material_id"] = "0";
  c["study_material_compulsory"] = "0";
  c["study_material"] = nullptr;
  c["upsell_items"] = nullptr;
  c["pricing_plans"] = nullptr;
  // Runs from 999 to 2998 and then starts again. The mrp and the price without GST use the same
  // remainder, so they stay 2000 above and 153 below it for every course.
  c["price"] = std::to_string(999 + i % 2000);
  c["mrp"] = std::to_string(2999 + i % 2000);
  c["seats"] = "500";
  c["video_count"] = std::to_string(i % 300);
  c["pdf_count"] = std::to_string(i % 120);
  c["test_count"] = std::to_string(i % 60);
  c["course_demo_video"] = "";
  c["course_demo_pdf"] = "";
  c["test_series_id"] = "0";
  c["start_date"] = "2026-01-05 00:00:00";
  c["end_date"] = "2027-01-05 00:00:00";
  // Indexes 0, 3, 6 and so on get "0", the others "1".
  c["is_paid"] = i % 3 == 0 ? "0" : "1";
  c["live_class_count"] = std::to_string(i % 40);
  for (const char* key : {"gif_display", "is_featured", "subscription_flag", "noofpaidemis", "noofinstallment",
                          "perinstallment_validity"})
    c[key] = "0";
  c["installment_price"] = nullptr;
  c["installmentplan"] = nullptr;
  for (const char* key : {"showemipay", "subscriptionprice", "subscriptiontime", "parent_id", "folder_wise_course",
                          "access_requested", "type", "is_doubts_attached", "linked_course_id"})
    c[key] = "0";
  c["course_slug"] = "complete-foundation-batch-" + id;
  c["expiryDate"] = "2027-01-05";
  c["price_without_gst"] = std::to_string(846 + i % 2000);
  c["extended_validity_price"] = "0";
  c["extended_validity"] = "0";
  for (const char* key : {"enable_tabs_control", "is_groupchat_enabled", "show_live_upcoming_tab", "show_content_tab",
                          "show_test_tab", "show_my_doubts_tab", "show_all_doubts_tab", "show_telegram_tab",
                          "show_quiz_tab", "show_web_tab", "show_demo_tab", "show_feed_tab"})
    c[key] = "1";
  c["quorvel_price"] = "0";
  c["allow_payment"] = "1";
  // An explicit array is written as [], where a default-made value would be written as null.
  c["featured_discounts"] = Json::array();
  c["disable_discount_code"] = "0";
  c["validity"] = "365";
  c["validity_type"] = "days";
  c["subscription_plans"] = Json::array();
  c["enable_download"] = "1";
  c["is_tgconnect_enabled"] = "0";
  c["currency"] = "INR";
  c["is_combo"] = "0";
  c["is_aadhar_mandatory"] = "0";
  c["expiry_mode"] = "1";
  c["offline_flag"] = "0";
  c["contents"] = Json::array();
  return c;
}

}  // namespace

std::string catalogueText(std::size_t bytes, std::size_t& courses) {
  // The added byte is the comma between records. Record 0 has the shortest values, such as a
  // three-digit price, so the finished text can come out somewhat longer than `bytes`.
  const std::size_t each = course(0).dump().size() + 1;
  // Rounds down: a size smaller than one record gives 0 courses and an empty `data` array.
  courses = bytes / each;
  Json data = Json::array();
  for (std::size_t i = 0; i < courses; ++i) data.push_back(course(i));
  // The array is moved in, which spares a second copy of the whole tree.
  return Json{{"status", 200}, {"message", "Success"}, {"data", std::move(data)}}.dump();
}

}  // namespace catalogue_bench
