#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/models/json_read.h"

namespace app::models {

// One test pass of the separate test-pass service, shaped like a course. Every key may be
// missing; a value of another JSON type than its key's kind fails the whole record
// (JsonReadError). Values are kept as they arrived, except the three dates (parsed) and the four
// lists (a missing one is empty).
struct TestPassData {
  using Moment = std::chrono::system_clock::time_point;

  JsonValue id, courseSlug, examName, examCategory, subExamCategory, examLogo, categories;
  JsonValue courseName, courseDescription, courseFeature1, courseFeature2, courseFeature3;
  JsonValue courseFeature4, courseFeature5, vodCourses, courseThumbnail, smallCourseLogo, bookId;
  JsonValue bookCompulsory, book, studyMaterialId, studyMaterialCompulsory, isDoubtsAttached;
  JsonValue enableTabsControl, isGroupchatEnabled, showLiveUpcomingTab, showContentTab, showTestTab;
  JsonValue showMyDoubtsTab, showAllDoubtsTab, showTelegramTab, showScheduledTab, showQuizTab;
  JsonValue showDemoTab, isAadharMandatory, studyMaterial, upsellItems, pricingPlans;
  JsonValue priceWithoutGst, price, mrp, priceKicker, seats, videoCount, pdfCount, testCount;
  JsonValue accessRequested, liveClassCount, gifDisplay, isFeatured, subscriptionFlag, viewInWeb;
  JsonValue likesCount, allowPayment, testPassCompulsory, enableDownload, noofinstallment;
  JsonValue perinstallmentValidity, perinstallmentValidityType, installmentPrice, installmentplan;
  JsonValue showemipay, validity, validityType, featuredDiscounts, subscriptionprice;
  JsonValue subscriptiontime, extraCount, totalTestseries, examId;
  JsonValue courseDemoVideo, courseDemoPdf, testSeriesId, isPaid;
  std::optional<Moment> startDate, endDate, expiryDate;

  static TestPassData fromJson(const Json& map);
  // Every key in its fixed order, absent values as null, the lists as lists and the dates as
  // "yyyy-MM-dd" (the time of day dropped).
  Json toJson() const;
  bool operator==(const TestPassData&) const = default;
};

// The reply of both test-pass lists. Every value optional; one of another JSON type fails the
// reply (JsonReadError).
struct TestPassResponse {
  std::optional<std::string> message;
  std::optional<std::int64_t> status;
  std::vector<TestPassData> data;  // empty when absent
  std::optional<std::int64_t> total;
  std::optional<std::string> ip, eduIp, appCategory;

  static TestPassResponse fromJson(const Json& map);
  // "message", "status", "data", "total", "ip", "edu_ip", "app_category".
  Json toJson() const;
  bool operator==(const TestPassResponse&) const = default;
};

}  // namespace app::models
