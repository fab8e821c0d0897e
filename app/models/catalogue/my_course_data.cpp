/*
 * Maps a bought course to and from JSON through one table of keys and members. Most values are
 * carried untouched by readCarried and writeFields; the two installment fields are typed, so they
 * have their own reading code and their own writers in the table. Parsing runs in two steps, first
 * the carried fields and then the typed ones, and writing is a single pass over the table.
 */
#include "app/models/catalogue/my_course_data.h"

#include "app/models/catalogue/carried_fields.h"

namespace app::models {

namespace {

using M = MyCourseData;
// Row order is the order of the written keys. A plain row serves both reading and writing, so a
// new carried value needs just a member and a row. Leave the row out and the value is dropped
// silently in both directions, while equality still compares the member.
const JsonField<M> kFields[] = {
    {"id", &M::id},
    {"course_name", &M::courseName},
    {"course_slug", &M::courseSlug},
    {"course_description", &M::courseDescription},
    {"course_feature_1", &M::courseFeature1},
    {"course_feature_2", &M::courseFeature2},
    {"course_feature_3", &M::courseFeature3},
    {"course_feature_4", &M::courseFeature4},
    {"course_feature_5", &M::courseFeature5},
    {"exam_name", &M::examName},
    {"exam_category", &M::examCategory},
    {"sub_exam_category", &M::subExamCategory},
    {"exam_logo", &M::examLogo},
    {"course_thumbnail", &M::courseThumbnail},
    {"vod_courses", &M::vodCourses},
    {"price", &M::price},
    {"price_kicker", &M::priceKicker},
    {"mrp", &M::mrp},
    {"crm_price", &M::crmPrice},
    {"seats", &M::seats},
    {"video_count", &M::videoCount},
    {"pdf_count", &M::pdfCount},
    {"test_count", &M::testCount},
    {"course_demo_video", &M::courseDemoVideo},
    {"course_demo_pdf", &M::courseDemoPdf},
    {"test_series_id", &M::testSeriesId},
    {"start_date", &M::startDate},
    {"end_date", &M::endDate},
    {"small_course_logo", &M::smallCourseLogo},
    {"total_lesson", &M::totalLesson},
    {"is_paid", &M::isPaid},
    {"live_class_count", &M::liveClassCount},
    {"expiryDate", &M::expiryDate},
    {"noofinstallment", &M::noofinstallment},
    {"perinstallment_validity", &M::perinstallmentValidity},
    {"installment_price", nullptr, [](const M& m) { return numberOrNull(m.installmentPrice); }},
    {"installmentplan", nullptr, [](const M& m) { return mapListJson(m.installmentplan, Json()); }},
    {"showemipay", &M::showemipay},
    {"teacher_id", &M::teacherId},
    {"teacher_name", &M::teacherName},
    {"teacher_image", &M::teacherImage},
    {"noofpaidemis", &M::noofpaidemis},
    {"folder_wise_course", &M::folderWiseCourse},
    {"linked_course_id", &M::linkedCourseId},
    {"api_url", &M::apiUrl},
    {"enable_tabs_control", &M::enableTabsControl},
    {"is_groupchat_enabled", &M::isGroupchatEnabled},
    {"show_live_upcoming_tab", &M::showLiveUpcomingTab},
    {"show_content_tab", &M::showContentTab},
    {"show_test_tab", &M::showTestTab},
    {"show_my_doubts_tab", &M::showMyDoubtsTab},
    {"show_all_doubts_tab", &M::showAllDoubtsTab},
    {"show_telegram_tab", &M::showTelegramTab},
    {"show_quiz_tab", &M::showQuizTab},
    {"show_web_tab", &M::showWebTab},
    {"show_demo_tab", &M::showDemoTab},
    {"validity", &M::validity},
    {"validity_type", &M::validityType},
    {"show_feed_tab", &M::showFeedTab},
    {"is_combo", &M::isCombo},
    {"enable_download", &M::enableDownload},
    {"expiry_mode", &M::expiryMode},
};

}  // namespace

MyCourseData MyCourseData::fromJson(const Json& map) {
  requireMap(map, "MyCourseData");
  MyCourseData course;
  readCarried<M>(map, course, kFields);
  // These two reads complete what the table cannot do. Without them both fields would stay empty
  // after parsing although toJson has rows for them. They are also the reads that check a value's
  // type, so a price sent as the text "499" fails here, while the same text under "price" is
  // carried along.
  course.installmentPrice = requireNumberOrNull(map, "installment_price");
  course.installmentplan = requireMapListOrNull(map, "installmentplan");
  return course;
}

Json MyCourseData::toJson() const { return writeFields<M>(*this, kFields); }

}  // namespace app::models
