#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/models/json_read.h"

namespace app::models {

// One test series as the back-end sends it: every value carried as it arrived (absent: null).
// Readers take id, title, logo, the feature lines and counts as text and compare price, offer
// price, paid flag and slug through their text form.
struct TestSeriesData {
  JsonValue id, title, testseriesSlug, exam, examname, logo, price, offerPrice, feature1, feature2, feature3;
  JsonValue totaltesttitle, isPaid, freetest, paidtest, totaltestpdf, freetestpdf, paidtestpdf, offlineTest, validity;
  JsonValue priceKicker;

  static TestSeriesData fromJson(const Json& map);
  // The twenty-one keys in their order ("id" … "price_kicker").
  Json toJson() const;
  // "TestSeriesData(id: …, title: …, …)", every field.
  std::string toString() const;
  bool operator==(const TestSeriesData&) const = default;
};

// The envelope of every series list: `status` (whole number) and `message` (text) required,
// `msg` optional text, `total` read and dropped, `data` a required list of series.
struct TestSeriesResponseModel {
  std::int64_t status = 0;
  std::string message;
  std::optional<std::string> msg;
  std::vector<TestSeriesData> data;

  static TestSeriesResponseModel fromJson(const Json& map);
  // "status", "message", "msg", "data".
  Json toJson() const;
  bool operator==(const TestSeriesResponseModel&) const = default;
};

}  // namespace app::models
