/*
 * Checks the helpers that choose which series count as priced, which are listed, and which topic
 * name a series gets, all on records built from JSON without a server.
 */
#include "app/helpers/test_series_rules.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/config/flavor_config.h"

namespace app {
namespace {

models::TestSeriesData series(models::Json fields) { return models::TestSeriesData::fromJson(fields); }

TEST(TestSeriesRules, PriceAndListingRulesKeepTheRightSeries) {
  // The two rules are independent. Prices 0 and -1 are not priced but -3 is, and the text "12.5"
  // is not, so "above zero" would not describe the rule. Listing needs a count above zero in
  // either total, as text or number; null, a missing key or "x" does not count.
  struct Case {
    models::Json fields;
    bool priced, listed;
  } cases[] = {
      {{{"price", "500"}, {"totaltesttitle", "3"}, {"totaltestpdf", "0"}}, true, true},
      {{{"price", "0"}, {"totaltesttitle", "0"}, {"totaltestpdf", "2"}}, false, true},
      {{{"price", "-3"}, {"totaltesttitle", "0"}, {"totaltestpdf", "0"}}, true, false},
      {{{"price", "-1"}, {"totaltesttitle", 4}, {"totaltestpdf", nullptr}}, false, true},
      {{{"price", 250}, {"totaltesttitle", "x"}}, true, false},
      {{{"price", "12.5"}}, false, false},
  };
  for (const auto& c : cases) {
    // With one series in the list, the size of each result is a plain yes or no.
    const std::vector<models::TestSeriesData> one{series(c.fields)};
    EXPECT_EQ(test_series::priced(one).size(), c.priced ? 1u : 0u) << c.fields.dump();
    EXPECT_EQ(UIHelper::filterTestSeries(one).size(), c.listed ? 1u : 0u) << c.fields.dump();
  }
}

TEST(TestSeriesRules, TopicsCompareThePaidFlagAsText) {
  // The configuration is shared by the whole process, so it is reset before this test creates its
  // own package name.
  FlavorConfig::resetForTesting();
  FlavorConfig values;
  values.packageName = "com.example.app";
  FlavorConfig::create(std::move(values));
  // The number 1 counts as paid just as the text would, so there is no "np-" part. With "0" that
  // part appears, except in the topic for bought series, which ignores the flag.
  EXPECT_EQ(test_series::seriesTopic(series({{"testseries_slug", "mocks"}, {"is_paid", 1}})), "com.example.app-mocks");
  EXPECT_EQ(test_series::seriesTopic(series({{"testseries_slug", "mocks"}, {"is_paid", "0"}})), "com.example.app-np-mocks");
  EXPECT_EQ(test_series::boughtSeriesTopic(series({{"testseries_slug", "mocks"}, {"is_paid", "0"}})), "com.example.app-mocks");
}

}  // namespace
}  // namespace app
