#pragma once

#include <optional>
#include <vector>

#include "app/models/json_read.h"

namespace app::models {

// One bought course of "get/mycoursev2". Values are carried as they arrived, as in
// AllCourseData (a shared key means the same there); `api_url` stays enciphered.
struct MyCourseData {
  JsonValue id, courseName, courseSlug, courseDescription;
  JsonValue courseFeature1, courseFeature2, courseFeature3, courseFeature4, courseFeature5;
  JsonValue examName, examCategory, subExamCategory, examLogo, courseThumbnail, vodCourses;
  JsonValue price, priceKicker, mrp, crmPrice, seats, videoCount, pdfCount, testCount, courseDemoVideo, courseDemoPdf;
  JsonValue testSeriesId, startDate, endDate, smallCourseLogo, totalLesson, isPaid, liveClassCount, expiryDate;
  JsonValue noofinstallment, perinstallmentValidity;
  std::optional<double> installmentPrice;
  std::optional<std::vector<JsonValue>> installmentplan;  // InstallmentPlan maps
  JsonValue showemipay, teacherId, teacherName, teacherImage, noofpaidemis, folderWiseCourse, linkedCourseId, apiUrl;
  JsonValue enableTabsControl, isGroupchatEnabled, showLiveUpcomingTab, showContentTab, showTestTab, showMyDoubtsTab;
  JsonValue showAllDoubtsTab, showTelegramTab, showQuizTab, showWebTab, showDemoTab, validity, validityType;
  JsonValue showFeedTab, isCombo, enableDownload, expiryMode;

  // Fails with JsonReadError only when `installment_price` is not a number or `installmentplan`
  // not a list of maps (both read only when present and not null).
  static MyCourseData fromJson(const Json& map);
  // Every key in its fixed order.
  Json toJson() const;
  bool operator==(const MyCourseData&) const = default;
};

}  // namespace app::models
