/*
 * Turns a course map into an AllCourseData and back, driven by one ordered table of keys. Entries
 * with a member pointer are carried both ways as they arrived; entries with a null pointer hold
 * only a writer, and courseFrom reads those keys itself under stricter rules. Both fromJson
 * overloads go through courseFrom and differ in whether the carried values are copied out of the
 * map or share it. toJson walks the same table, so a key outside it, such as `api_url`, is not
 * written. fromMyCourseData involves no JSON map and fills the members straight from a purchased
 * course.
 */
#include "app/models/catalogue/all_course_data.h"

#include "app/models/payments/installment_plan.h"
#include "app/models/payments/pricing_plan.h"
#include "app/models/payments/subscription_plan.h"
#include "app/models/payments/upsell_item.h"

#include "app/api/security.h"
#include "app/models/catalogue/carried_fields.h"
#include "app/models/catalogue/my_course_data.h"
#include "platform/cipher/cipher.h"

namespace app::models {

namespace {

using C = AllCourseData;

// An absent record becomes an explicit null, so its key still appears in the written map.
template <class Record>
Json recordOrNull(const std::optional<Record>& record) {
  return record ? record->toJson() : Json();
}

// Missing and null both give none. Anything else has to be a map: a list or a text under the key
// fails the course instead of passing as "no record".
template <class Record>
std::optional<Record> requireRecordOrNull(const Json& map, std::string_view key) {
  const Json* found = findKey(map, key);
  if (!found || found->is_null()) return std::nullopt;
  if (!found->is_object()) throw JsonReadError("\"" + std::string(key) + "\": expected a map");
  return Record::fromJson(*found);
}

// The coupons are shown where they read; one that is not a map is left out, never fatal.
std::optional<std::vector<JsonValue>> readFeaturedDiscounts(const Json& map) {
  const Json* found = findKey(map, "featured_discounts");
  // Unlike requireMapListOrNull, a value that is not a list gives none instead of an error. A list
  // of [map, 5, map] gives two coupons, and a list without maps gives an empty list, not none.
  if (!found || !found->is_array()) return std::nullopt;
  std::vector<JsonValue> coupons;
  for (const auto& element : *found)
    if (element.is_object()) coupons.emplace_back(element);
  return coupons;
}

// A missing key and a null one differ: the first gives none, the second still goes through
// decrypt, as an empty text.
std::optional<std::string> linkedApiAddress(const Json& map) {
  const Json* found = findKey(map, "api_url");
  if (!found) return std::nullopt;
  if (!found->is_null() && !found->is_string()) throw JsonReadError("\"api_url\": expected text");
  try {
    return Security::decrypt(found->is_null() ? "" : found->get_ref<const std::string&>()) + "/";
  } catch (const platform::CipherError& e) {
    // The cipher's own error is turned into JsonReadError, so an address that cannot be deciphered
    // fails the read the way a mistyped key does.
    throw JsonReadError(std::string("\"api_url\": ") + e.what());
  }
}

// Table order is the order in which toJson inserts the keys. readCarried skips an entry whose
// member pointer is null, so a key added that way also needs its own read in courseFrom, and it
// needs a writer because writeFields calls it without a check.
const JsonField<C> kFields[] = {
    {"id", &C::id},
    {"exam_name", &C::examName},
    {"exam_category", &C::examCategory},
    {"sub_exam_category", &C::subExamCategory},
    {"exam_logo", &C::examLogo},
    {"categories", &C::categories},
    {"course_name", &C::courseName},
    {"course_description", &C::courseDescription},
    {"course_feature_1", &C::courseFeature1},
    {"course_feature_2", &C::courseFeature2},
    {"course_feature_3", &C::courseFeature3},
    {"course_feature_4", &C::courseFeature4},
    {"course_feature_5", &C::courseFeature5},
    {"vod_courses", &C::vodCourses},
    {"course_thumbnail", &C::courseThumbnail},
    {"small_course_logo", &C::smallCourseLogo},
    {"book_id", &C::bookId},
    {"book_compulsory", &C::bookCompulsory},
    {"price_kicker", &C::priceKicker},
    {"book", nullptr, [](const C& c) { return recordOrNull(c.book); }},
    {"study_material_id", &C::studyMaterialId},
    {"study_material_compulsory", &C::studyMaterialCompulsory},
    {"study_material", nullptr, [](const C& c) { return recordOrNull(c.studyMaterial); }},
    {"upsell_items", nullptr, [](const C& c) { return mapListJson(c.upsellItems, Json()); }},
    {"pricing_plans", nullptr, [](const C& c) { return mapListJson(c.pricingPlans, Json()); }},
    {"price", &C::price},
    {"mrp", &C::mrp},
    {"seats", &C::seats},
    {"video_count", &C::videoCount},
    {"pdf_count", &C::pdfCount},
    {"test_count", &C::testCount},
    {"course_demo_video", &C::courseDemoVideo},
    {"course_demo_pdf", &C::courseDemoPdf},
    {"test_series_id", &C::testSeriesId},
    {"start_date", &C::startDate},
    {"end_date", &C::endDate},
    {"is_paid", &C::isPaid},
    {"live_class_count", &C::liveClassCount},
    {"gif_display", &C::gifDisplay},
    {"is_featured", &C::isFeatured},
    {"subscription_flag", &C::subscriptionFlag},
    {"noofpaidemis", &C::noofpaidemis},
    {"noofinstallment", &C::noofinstallment},
    {"perinstallment_validity", &C::perinstallmentValidity},
    {"installment_price", nullptr, [](const C& c) { return numberOrNull(c.installmentPrice); }},
    {"installmentplan", nullptr, [](const C& c) { return mapListJson(c.installmentplan, Json()); }},
    {"showemipay", &C::showemipay},
    {"subscriptionprice", &C::subscriptionprice},
    {"subscriptiontime", &C::subscriptiontime},
    {"parent_id", &C::parentId},
    {"folder_wise_course", &C::folderWiseCourse},
    {"access_requested", &C::accessRequested},
    {"type", &C::type},
    {"is_doubts_attached", &C::isDoubtsAttached},
    {"linked_course_id", &C::linkedCourseId},
    {"course_slug", &C::courseSlug},
    {"expiryDate", &C::expiryDate},
    {"price_without_gst", &C::priceWithoutGst},
    {"extended_validity_price", &C::extendedValidityPrice},
    {"extended_validity", &C::extendedValidity},
    {"enable_tabs_control", &C::enableTabsControl},
    {"is_groupchat_enabled", &C::isGroupchatEnabled},
    {"show_live_upcoming_tab", &C::showLiveUpcomingTab},
    {"show_content_tab", &C::showContentTab},
    {"show_test_tab", &C::showTestTab},
    {"show_my_doubts_tab", &C::showMyDoubtsTab},
    {"show_all_doubts_tab", &C::showAllDoubtsTab},
    {"show_telegram_tab", &C::showTelegramTab},
    {"show_quiz_tab", &C::showQuizTab},
    {"show_web_tab", &C::showWebTab},
    {"show_demo_tab", &C::showDemoTab},
    {"show_feed_tab", &C::showFeedTab},
    {"quorvel_price", &C::quorvelPrice},
    {"allow_payment", &C::allowPayment},
    {"featured_discounts", nullptr, [](const C& c) { return mapListJson(c.featuredDiscounts, Json()); }},
    {"disable_discount_code", &C::disableDiscountCode},
    {"validity", &C::validity},
    {"validity_type", &C::validityType},
    {"subscription_plans", nullptr, [](const C& c) { return mapListJson(c.subscriptionPlans, Json::array()); }},
    {"enable_download", &C::enableDownload},
    {"is_tgconnect_enabled", &C::isTgconnectEnabled},
    {"currency", &C::currency},
    {"is_combo", &C::isCombo},
    {"is_aadhar_mandatory", &C::isAadharMandatory},
    {"expiry_mode", &C::expiryMode},
    {"offline_flag", &C::offlineFlag},
    {"contents", nullptr,
     [](const C& c) {
       // None is written as [], so a course built by fromMyCourseData gives an empty list here
       // while its `upsell_items` comes out as null.
       Json list = Json::array();
       for (const auto& item : c.contents.value_or(std::vector<CourseRecordData>{})) list.push_back(item.toJson());
       return list;
     }},
};

}  // namespace

namespace {

// The plan and add-on maps kept in their records' own form: a value a record refuses fails the
// course, and the course writes back what the records write (an `ins_price` of 1500 as 1500.0).
template <class Record>
std::optional<std::vector<JsonValue>> asRecords(std::optional<std::vector<JsonValue>> maps) {
  // None stays none instead of becoming an empty list, so the writers can still tell the two
  // apart.
  if (!maps) return maps;
  // Each element is replaced in place by what its record writes, which keeps the list's order and
  // length. The first element a record refuses ends the read.
  for (auto& map : *maps) map = JsonValue(Record::fromJson(map.json()).toJson());
  return maps;
}

// The course in `map`, its carried values read by `readValues`.
template <class ReadValues>
AllCourseData courseFrom(const Json& map, ReadValues readValues) {
  requireMap(map, "AllCourseData");
  AllCourseData course;
  // Has to run before the `currency` check further down, which looks at the value stored by this
  // call.
  readValues(course);
  course.book = requireRecordOrNull<BookModel>(map, "book");
  course.studyMaterial = requireRecordOrNull<StudyMaterialModel>(map, "study_material");
  course.upsellItems = asRecords<UpsellItem>(requireMapListOrNull(map, "upsell_items"));
  course.pricingPlans = asRecords<PricingPlan>(requireMapListOrNull(map, "pricing_plans"));
  // A whole number becomes a real: 999 is held as 999.0 and written back as such.
  course.installmentPrice = requireNumberOrNull(map, "installment_price");
  course.installmentplan = asRecords<InstallmentPlan>(requireMapListOrNull(map, "installmentplan"));
  course.featuredDiscounts = readFeaturedDiscounts(map);
  // A missing or null list is held as an empty one after parsing, whereas fromMyCourseData leaves
  // none. Two such courses compare unequal on this member although both write [].
  course.subscriptionPlans =
      asRecords<SubscriptionPlan>(requireMapListOrNull(map, "subscription_plans")).value_or(std::vector<JsonValue>{});
  // Creates the empty list first, so the dereference in the loop is valid and a missing or null
  // key still ends as a list.
  course.contents.emplace();
  // value_or returns the list by value, so the loop keeps it until it ends even though the
  // optional it came from is already gone.
  for (const auto& item : requireMapListOrNull(map, "contents").value_or(std::vector<JsonValue>{}))
    course.contents->push_back(CourseRecordData::fromJson(item.json()));
  // The table read accepts a value of any type, so this one is checked afterwards. An absent key
  // was read as null and passes; a number such as 5 fails the course.
  if (!course.currency.isNull() && !course.currency.json().is_string())
    throw JsonReadError("\"currency\": expected text or null");
  course.linkedApiUrl = linkedApiAddress(map);
  return course;
}

}  // namespace

// The map stays the caller's, so the carried values are copied out of it. The callback runs inside
// courseFrom, before this function returns, which keeps its by-reference captures valid.
AllCourseData AllCourseData::fromJson(const Json& map) {
  return courseFrom(map, [&](C& course) { readCarried<C>(map, course, kFields); });
}

// The map moves into a shared_ptr that the carried values can hold on to after this call. It is
// const because several values look into the same map, and a change through one would show in the
// others. The remaining keys are read through `*shared`, which the local pointer keeps alive
// meanwhile.
AllCourseData AllCourseData::fromJson(Json&& map) {
  const auto shared = std::make_shared<const Json>(std::move(map));
  return courseFrom(*shared, [&](C& course) { readCarried<C>(shared, course, kFields); });
}

Json AllCourseData::toJson() const { return writeFields<C>(*this, kFields); }

// Copies member by member, so a member added to both course shapes must also be added here, or it
// stays null in the result.
AllCourseData AllCourseData::fromMyCourseData(const MyCourseData& my) {
  AllCourseData c;  // the lists stay none, not empty
  c.id = my.id, c.courseName = my.courseName, c.courseSlug = my.courseSlug, c.courseDescription = my.courseDescription;
  c.courseFeature1 = my.courseFeature1, c.courseFeature2 = my.courseFeature2, c.courseFeature3 = my.courseFeature3;
  c.courseFeature4 = my.courseFeature4, c.courseFeature5 = my.courseFeature5;
  c.examName = my.examName, c.examCategory = my.examCategory, c.subExamCategory = my.subExamCategory;
  c.examLogo = my.examLogo, c.courseThumbnail = my.courseThumbnail, c.vodCourses = my.vodCourses;
  c.price = my.price, c.priceKicker = my.priceKicker, c.mrp = my.mrp, c.seats = my.seats;
  c.videoCount = my.videoCount, c.pdfCount = my.pdfCount, c.testCount = my.testCount;
  c.courseDemoVideo = my.courseDemoVideo, c.courseDemoPdf = my.courseDemoPdf, c.testSeriesId = my.testSeriesId;
  c.startDate = my.startDate, c.endDate = my.endDate, c.smallCourseLogo = my.smallCourseLogo;
  c.isPaid = my.isPaid, c.liveClassCount = my.liveClassCount, c.expiryDate = my.expiryDate;
  c.noofinstallment = my.noofinstallment, c.perinstallmentValidity = my.perinstallmentValidity;
  // The installment plans are taken as the purchased course holds them; asRecords does not run on
  // them here.
  c.installmentPrice = my.installmentPrice, c.installmentplan = my.installmentplan, c.showemipay = my.showemipay;
  c.noofpaidemis = my.noofpaidemis, c.folderWiseCourse = my.folderWiseCourse, c.linkedCourseId = my.linkedCourseId;
  // No deciphering takes place and no "/" is appended, unlike the address fromJson puts in the
  // same member. Code that uses it has to know which way the course was built.
  c.linkedApiUrl = asText(my.apiUrl.json());
  c.enableTabsControl = my.enableTabsControl, c.isGroupchatEnabled = my.isGroupchatEnabled;
  c.showLiveUpcomingTab = my.showLiveUpcomingTab, c.showContentTab = my.showContentTab;
  c.showTestTab = my.showTestTab, c.showMyDoubtsTab = my.showMyDoubtsTab, c.showAllDoubtsTab = my.showAllDoubtsTab;
  c.showTelegramTab = my.showTelegramTab, c.showQuizTab = my.showQuizTab, c.showWebTab = my.showWebTab;
  c.showDemoTab = my.showDemoTab, c.validity = my.validity, c.validityType = my.validityType;
  c.showFeedTab = my.showFeedTab, c.isCombo = my.isCombo, c.enableDownload = my.enableDownload;
  c.expiryMode = my.expiryMode;
  return c;
}

}  // namespace app::models
