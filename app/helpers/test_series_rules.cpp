/*
 * Reads the loosely typed values of a series record and builds on them the rules for which series
 * are listed and which push topic each has. wholeNumberOf carries the filters, and its 0 for
 * unreadable values is what makes them leave such series out.
 */
#include "app/helpers/test_series_rules.h"

#include <charconv>
#include <nlohmann/json.hpp>

#include "app/helpers/notification_helper.h"
#include "app/models/catalogue/carried_value.h"

namespace app {

namespace test_series {

long long wholeNumberOf(const models::JsonValue& value) {
  const std::string digits = models::textForm(value);
  long long number = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
  // The number has to fill the whole text, so "12.5", "12 " and an empty text give 0, as does a
  // number too large for the type.
  if (error != std::errc() || end != digits.data() + digits.size()) return 0;
  return number;
}

std::vector<models::TestSeriesData> priced(const std::vector<models::TestSeriesData>& list) {
  std::vector<models::TestSeriesData> kept;
  // The marker price is compared as text because -3 would fail the test for being above 0.
  for (const auto& series : list)
    if (wholeNumberOf(series.price) > 0 || models::textForm(series.price) == "-3") kept.push_back(series);
  return kept;
}

std::string seriesTopic(const models::TestSeriesData& series) {
  return NotificationHelper::courseTopic(models::textForm(series.testseriesSlug), models::textForm(series.isPaid));
}

std::string boughtSeriesTopic(const models::TestSeriesData& series) {
  return NotificationHelper::courseTopic(models::textForm(series.testseriesSlug), true);
}

// An absent value becomes "", so callers can compare without a null check.
std::string text(const models::JsonValue& value) { return models::asText(value.json()).value_or(""); }

}  // namespace test_series

namespace UIHelper {

std::vector<models::TestSeriesData> filterTestSeries(const std::vector<models::TestSeriesData>& list) {
  std::vector<models::TestSeriesData> listed;
  for (const auto& series : list)
    if (test_series::wholeNumberOf(series.totaltesttitle) + test_series::wholeNumberOf(series.totaltestpdf) > 0)
      listed.push_back(series);
  return listed;
}

}  // namespace UIHelper

}  // namespace app
