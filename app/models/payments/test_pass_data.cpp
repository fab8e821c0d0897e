/*
 * Converts test-pass records, and the reply around them, between JSON and members. One table gives
 * each record key its kind and its target member: TestPassData::fromJson walks it and sends each
 * row to readDate or readValue, and toJson walks it again to write. TestPassResponse checks its
 * own keys with optionalOf and passes each element of `data` to TestPassData. A wrong type throws,
 * so one bad record fails the whole reply.
 */
#include "app/models/payments/test_pass_data.h"

#include <fmt/format.h>

#include "app/models/home/record_lists.h"
#include "platform/text/date_format.h"
#include "platform/text/date_parse.h"
#include "platform/text/format_error.h"

namespace app::models {

namespace {

using T = TestPassData;

// Tells readValue which JSON type a row accepts. The date rule is enforced in readDate instead.
enum class Kind {
  text,     // text or null
  integer,  // a whole number or null
  any,      // carried whatever it is
  list,     // a list whose elements stay raw; missing or null reads as empty
  date,     // an ISO date or date-time text, or null
};

// Exactly one of the two member pointers is set in each row. fromJson and toJson choose the path
// by testing `date`, not `kind`, so a row with neither pointer would dereference a null member
// pointer.
struct Field {
  const char* key;
  Kind kind;
  JsonValue T::*value = nullptr;
  std::optional<T::Moment> T::*date = nullptr;
};

// Date rows pass nullptr for `value` so that the fourth initialiser reaches `date`. Rows are read
// in this order, so when several values have a wrong type, the earliest row is the one reported.
const Field kFields[] = {
    {"id", Kind::text, &T::id},
    {"course_slug", Kind::text, &T::courseSlug},
    {"exam_name", Kind::text, &T::examName},
    {"exam_category", Kind::text, &T::examCategory},
    {"sub_exam_category", Kind::text, &T::subExamCategory},
    {"exam_logo", Kind::text, &T::examLogo},
    {"categories", Kind::text, &T::categories},
    {"course_name", Kind::text, &T::courseName},
    {"course_description", Kind::text, &T::courseDescription},
    {"course_feature_1", Kind::text, &T::courseFeature1},
    {"course_feature_2", Kind::text, &T::courseFeature2},
    {"course_feature_3", Kind::text, &T::courseFeature3},
    {"course_feature_4", Kind::text, &T::courseFeature4},
    {"course_feature_5", Kind::text, &T::courseFeature5},
    {"vod_courses", Kind::text, &T::vodCourses},
    {"course_thumbnail", Kind::text, &T::courseThumbnail},
    {"small_course_logo", Kind::text, &T::smallCourseLogo},
    {"book_id", Kind::text, &T::bookId},
    {"book_compulsory", Kind::text, &T::bookCompulsory},
    {"book", Kind::any, &T::book},
    {"study_material_id", Kind::text, &T::studyMaterialId},
    {"study_material_compulsory", Kind::text, &T::studyMaterialCompulsory},
    {"is_doubts_attached", Kind::text, &T::isDoubtsAttached},
    {"enable_tabs_control", Kind::text, &T::enableTabsControl},
    {"is_groupchat_enabled", Kind::text, &T::isGroupchatEnabled},
    {"show_live_upcoming_tab", Kind::text, &T::showLiveUpcomingTab},
    {"show_content_tab", Kind::text, &T::showContentTab},
    {"show_test_tab", Kind::text, &T::showTestTab},
    {"show_my_doubts_tab", Kind::text, &T::showMyDoubtsTab},
    {"show_all_doubts_tab", Kind::text, &T::showAllDoubtsTab},
    {"show_telegram_tab", Kind::text, &T::showTelegramTab},
    {"show_scheduled_tab", Kind::text, &T::showScheduledTab},
    {"show_quiz_tab", Kind::text, &T::showQuizTab},
    {"show_demo_tab", Kind::text, &T::showDemoTab},
    {"is_aadhar_mandatory", Kind::text, &T::isAadharMandatory},
    {"study_material", Kind::any, &T::studyMaterial},
    {"upsell_items", Kind::list, &T::upsellItems},
    {"pricing_plans", Kind::list, &T::pricingPlans},
    {"price_without_gst", Kind::text, &T::priceWithoutGst},
    {"price", Kind::text, &T::price},
    {"mrp", Kind::text, &T::mrp},
    {"price_kicker", Kind::text, &T::priceKicker},
    {"seats", Kind::text, &T::seats},
    {"video_count", Kind::text, &T::videoCount},
    {"pdf_count", Kind::text, &T::pdfCount},
    {"test_count", Kind::text, &T::testCount},
    {"course_demo_video", Kind::text, &T::courseDemoVideo},
    {"course_demo_pdf", Kind::text, &T::courseDemoPdf},
    {"test_series_id", Kind::text, &T::testSeriesId},
    {"start_date", Kind::date, nullptr, &T::startDate},
    {"end_date", Kind::date, nullptr, &T::endDate},
    {"expiryDate", Kind::date, nullptr, &T::expiryDate},
    {"is_paid", Kind::integer, &T::isPaid},
    {"access_requested", Kind::integer, &T::accessRequested},
    {"live_class_count", Kind::integer, &T::liveClassCount},
    {"gif_display", Kind::text, &T::gifDisplay},
    {"is_featured", Kind::text, &T::isFeatured},
    {"subscription_flag", Kind::text, &T::subscriptionFlag},
    {"view_in_web", Kind::text, &T::viewInWeb},
    {"likes_count", Kind::text, &T::likesCount},
    {"allow_payment", Kind::text, &T::allowPayment},
    {"test_pass_compulsory", Kind::text, &T::testPassCompulsory},
    {"enable_download", Kind::text, &T::enableDownload},
    {"noofinstallment", Kind::text, &T::noofinstallment},
    {"perinstallment_validity", Kind::text, &T::perinstallmentValidity},
    {"perinstallment_validity_type", Kind::text, &T::perinstallmentValidityType},
    {"installment_price", Kind::integer, &T::installmentPrice},
    {"installmentplan", Kind::list, &T::installmentplan},
    {"showemipay", Kind::integer, &T::showemipay},
    {"validity", Kind::text, &T::validity},
    {"validity_type", Kind::text, &T::validityType},
    {"featured_discounts", Kind::list, &T::featuredDiscounts},
    {"subscriptionprice", Kind::text, &T::subscriptionprice},
    {"subscriptiontime", Kind::text, &T::subscriptiontime},
    {"extraCount", Kind::integer, &T::extraCount},
    {"total_testseries", Kind::any, &T::totalTestseries},
    {"exam_id", Kind::text, &T::examId},
};

// Returns the exception and leaves the `throw` to the caller. For the key is_paid the message
// reads: TestPassData: "is_paid": expected a whole number.
JsonReadError wrongType(const char* key, const char* expected) {
  return JsonReadError(fmt::format("TestPassData: \"{}\": expected {}", key, expected));
}

JsonValue readValue(const Json& map, const Field& field) {
  auto found = map.find(field.key);
  // An explicit null counts as a missing key, whatever the kind.
  const bool absent = found == map.end() || found->is_null();
  switch (field.kind) {
    case Kind::text:
      if (!absent && !found->is_string()) throw wrongType(field.key, "text");
      break;
    case Kind::integer:
      // The test is on the JSON number type, not on the value: 3 passes, while 3.0 is held as a
      // floating-point number and throws.
      if (!absent && !found->is_number_integer()) throw wrongType(field.key, "a whole number");
      break;
    case Kind::list:
      // Returned early because the shared return at the end would turn a missing list into null,
      // and toJson would then write null where a list is expected.
      if (absent) return JsonValue(Json::array());
      if (!found->is_array()) throw wrongType(field.key, "a list");
      break;
    case Kind::any:
    // Rows with a date member go to readDate, so this label only completes the switch.
    case Kind::date:
      break;
  }
  return absent ? JsonValue() : JsonValue(*found);
}

std::optional<T::Moment> readDate(const Json& map, const Field& field) {
  auto found = map.find(field.key);
  if (found == map.end() || found->is_null()) return std::nullopt;
  if (!found->is_string()) throw wrongType(field.key, "a date text");
  // A parse failure is turned into JsonReadError, so bad text and a wrong JSON type reach the
  // caller as the same exception type, with the key named in both.
  try {
    return platform::parseIsoDateTime(found->get<std::string>());
  } catch (const platform::FormatError&) {
    throw wrongType(field.key, "an ISO date");
  }
}

Json dateJson(const std::optional<T::Moment>& moment) {
  if (!moment) return nullptr;
  // The day is taken from the local calendar fields, so the same moment can be written as a
  // different date under another time zone. The padding turns year 2024, month 3, day 7 into
  // "2024-03-07".
  const auto fields = platform::localFields(*moment);
  return fmt::format("{:04}-{:02}-{:02}", fields.year, fields.month, fields.day);
}

// `is` is the Json predicate that must hold before get converts the value, so it has to match
// Value: is_number_integer goes with std::int64_t. A `total` of 2.5 therefore throws and is not
// cut down to 2. Missing and null both give an empty optional.
template <class Value>
std::optional<Value> optionalOf(const Json& map, const char* key, bool (Json::*is)() const, const char* expected) {
  auto found = map.find(key);
  if (found == map.end() || found->is_null()) return std::nullopt;
  if (!((*found).*is)()) throw JsonReadError(fmt::format("TestPassResponse: \"{}\": expected {}", key, expected));
  return found->get<Value>();
}

// A default-constructed Json is null, so an empty optional keeps its key in the output with a null
// value.
Json orNullJson(const std::optional<std::string>& value) { return value ? Json(*value) : Json(); }
Json orNullJson(const std::optional<std::int64_t>& value) { return value ? Json(*value) : Json(); }

}  // namespace

TestPassData TestPassData::fromJson(const Json& map) {
  requireMap(map, "TestPassData");
  TestPassData pass;
  for (const auto& field : kFields) {
    // A non-null member pointer marks a date row, whose target has a different type from the
    // carried values and needs its own reader.
    if (field.date)
      pass.*field.date = readDate(map, field);
    else
      pass.*field.value = readValue(map, field);
  }
  return pass;
}

Json TestPassData::toJson() const {
  Json map = Json::object();
  for (const auto& field : kFields) map[field.key] = field.date ? dateJson(this->*field.date) : (this->*field.value).json();
  return map;
}

TestPassResponse TestPassResponse::fromJson(const Json& map) {
  requireMap(map, "TestPassResponse");
  TestPassResponse reply;
  reply.message = optionalOf<std::string>(map, "message", &Json::is_string, "text");
  reply.status = optionalOf<std::int64_t>(map, "status", &Json::is_number_integer, "a whole number");
  auto data = map.find("data");
  // A missing or null `data` leaves the vector empty, the same result as an empty list. Any other
  // value that is not a list throws.
  if (data != map.end() && !data->is_null()) {
    if (!data->is_array()) throw JsonReadError("TestPassResponse: \"data\": expected a list");
    // An element that is not a map is rejected by requireMap inside TestPassData::fromJson. The
    // exception leaves this loop too, so records already added are discarded with the reply.
    for (const auto& element : *data) reply.data.push_back(TestPassData::fromJson(element));
  }
  reply.total = optionalOf<std::int64_t>(map, "total", &Json::is_number_integer, "a whole number");
  reply.ip = optionalOf<std::string>(map, "ip", &Json::is_string, "text");
  reply.eduIp = optionalOf<std::string>(map, "edu_ip", &Json::is_string, "text");
  reply.appCategory = optionalOf<std::string>(map, "app_category", &Json::is_string, "text");
  return reply;
}

Json TestPassResponse::toJson() const {
  return Json{{"message", orNullJson(message)}, {"status", orNullJson(status)}, {"data", home::recordsJson(data)},
              {"total", orNullJson(total)},     {"ip", orNullJson(ip)},         {"edu_ip", orNullJson(eduIp)},
              {"app_category", orNullJson(appCategory)}};
}

}  // namespace app::models
