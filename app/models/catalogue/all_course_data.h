#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/models/catalogue/book_model.h"
#include "app/models/catalogue/study_material_model.h"
#include "app/models/content/course_record_data.h"
#include "app/models/json_read.h"

namespace app::models {

struct MyCourseData;

// One course or folder of either catalogue shape. Scalars are carried as they arrived (compare
// them through `textForm`); no key is required. The list values hold the records of the
// purchase flow and of the course content as their maps, for those features to read.
struct AllCourseData {
  JsonValue id, examName, examCategory, subExamCategory, examLogo, categories, courseName, courseDescription;
  JsonValue courseFeature1, courseFeature2, courseFeature3, courseFeature4, courseFeature5;
  JsonValue vodCourses, courseThumbnail, smallCourseLogo, bookId, bookCompulsory, priceKicker;
  std::optional<BookModel> book;
  JsonValue studyMaterialId, studyMaterialCompulsory;
  std::optional<StudyMaterialModel> studyMaterial;
  std::optional<std::vector<JsonValue>> upsellItems;   // UpsellItem maps
  std::optional<std::vector<JsonValue>> pricingPlans;  // PricingPlan maps
  JsonValue price, mrp, seats, videoCount, pdfCount, testCount, courseDemoVideo, courseDemoPdf, testSeriesId;
  JsonValue startDate, endDate, isPaid, liveClassCount, gifDisplay, isFeatured, subscriptionFlag;
  JsonValue noofpaidemis, noofinstallment, perinstallmentValidity;
  std::optional<double> installmentPrice;
  std::optional<std::vector<JsonValue>> installmentplan;  // InstallmentPlan maps
  JsonValue showemipay, subscriptionprice, subscriptiontime, parentId, folderWiseCourse, accessRequested, type;
  JsonValue isDoubtsAttached, linkedCourseId, courseSlug, expiryDate, priceWithoutGst, extendedValidityPrice;
  JsonValue extendedValidity, enableTabsControl, isGroupchatEnabled, showLiveUpcomingTab, showContentTab;
  JsonValue showTestTab, showMyDoubtsTab, showAllDoubtsTab, showTelegramTab, showQuizTab, showWebTab, showDemoTab;
  JsonValue showFeedTab, quorvelPrice, allowPayment;
  std::optional<std::vector<JsonValue>> featuredDiscounts;  // DiscountDataModel maps
  JsonValue disableDiscountCode, validity, validityType;
  std::optional<std::vector<JsonValue>> subscriptionPlans;  // SubscriptionPlan maps
  JsonValue enableDownload, isTgconnectEnabled;
  JsonValue currency;  // text or null
  JsonValue isCombo, isAadharMandatory, expiryMode, offlineFlag;
  std::optional<std::vector<CourseRecordData>> contents;  // one bad item fails the course

  // The linked institute's API address (deciphered `api_url` with "/" appended); never written
  // back. From a purchased course it is still enciphered.
  std::optional<std::string> linkedApiUrl;

  // Fails with JsonReadError when `book` or `study_material` is not a map, a list key (other than
  // `featured_discounts`) is not a list of maps, `installment_price` is not a number, `currency`
  // or `api_url` is not text, or `api_url` cannot be deciphered. Non-maps of
  // `featured_discounts` are dropped.
  static AllCourseData fromJson(const Json& map);
  // The same course from a map it takes over: its values share the map instead of copying it.
  static AllCourseData fromJson(Json&& map);
  // Every key of the record in its fixed order; `subscription_plans` and `contents` are [] when
  // none.
  Json toJson() const;
  // The shared keys of a purchased course; every other value, lists included, stays none.
  static AllCourseData fromMyCourseData(const MyCourseData& course);

  bool operator==(const AllCourseData&) const = default;
};

}  // namespace app::models
