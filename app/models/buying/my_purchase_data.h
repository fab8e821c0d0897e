#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/models/catalogue/all_course_data.h"
#include "app/models/json_read.h"
#include "app/models/tests/test_series_data.h"

namespace app::models {

// One purchase of the student's history. No key is required: the texts read any scalar in its
// text form, `itemtypeid`, `folder_wise_course` and `subscription_status` are carried as they
// arrived; the bought course and test series come as one-element lists.
struct MyPurchaseDataModel {
  std::optional<std::string> purchaseid, invoiceUrl, downloadLink, transactionid, datetime, enddatetime, itemid;
  JsonValue itemtypeid;
  std::optional<std::string> itemtype;
  JsonValue folderWiseCourse;
  std::optional<std::string> certificateUrl;
  JsonValue subscriptionStatus;
  std::optional<std::string> isInvoiceSigned;
  std::optional<std::vector<AllCourseData>> coursedt;
  std::optional<std::vector<TestSeriesData>> testseriesdt;

  static MyPurchaseDataModel fromJson(const Json& map);
  // The thirteen plain keys in order, then `coursedt` and `testseriesdt` when present.
  Json toJson() const;

  const AllCourseData* course() const { return coursedt && !coursedt->empty() ? &coursedt->front() : nullptr; }
  const TestSeriesData* testSeries() const {
    return testseriesdt && !testseriesdt->empty() ? &testseriesdt->front() : nullptr;
  }
  bool operator==(const MyPurchaseDataModel&) const = default;
};

// The purchases reply: `data` stays none when the reply has none.
struct MyPurchaseResponseModel {
  std::optional<std::int64_t> status;
  std::optional<std::string> msg;
  std::optional<std::vector<MyPurchaseDataModel>> data;
  std::optional<std::string> message;

  static MyPurchaseResponseModel fromJson(const Json& map);
  Json toJson() const;
  bool operator==(const MyPurchaseResponseModel&) const = default;
};

}  // namespace app::models
