/*
 * Checks the test series record and the reply that wraps a list of them. The record is tolerant:
 * it carries values in the kind they arrived in, and absent keys become null. The envelope around
 * it is strict about status, message and data, and throws JsonReadError when one is missing or of
 * the wrong kind.
 */
#include "app/models/tests/test_series_data.h"

#include <gtest/gtest.h>

#include "app/models/catalogue/carried_value.h"
#include "app/models/json.h"

namespace app::models {
namespace {

TEST(TestSeriesDataTest, CarriesValuesAsTheyArrivedInTheirOrder) {
  // Mixes kinds on purpose of coverage: id and is_paid are numbers, offer_price is text, and
  // price_kicker comes first although it is written last.
  const Json sent = Json::parse(R"({"price_kicker": "Best", "id": 51, "title": "Mocks", "offer_price": "299",
                                    "is_paid": 1, "totaltesttitle": 20, "unknown": "dropped"})");
  const auto series = TestSeriesData::fromJson(sent);
  EXPECT_EQ(textForm(series.id), "51");
  // The number 1 counts as on, so callers use isFlagOn rather than testing the carried value
  // themselves.
  EXPECT_TRUE(isFlagOn(series.isPaid));
  EXPECT_TRUE(series.logo.isNull());

  const Json written = series.toJson();
  // Only six known keys were sent, so 15 of the 21 are written as null.
  EXPECT_EQ(written.size(), 21u);
  EXPECT_EQ(written.begin().key(), "id");
  EXPECT_EQ(std::prev(written.end()).key(), "price_kicker");
  EXPECT_EQ(written["totaltesttitle"], 20) << "kept a number";
  EXPECT_FALSE(written.contains("unknown"));
  EXPECT_EQ(TestSeriesData::fromJson(written), series);
  EXPECT_EQ(series.toString().rfind("TestSeriesData(id: 51, title: Mocks, testseriesSlug: null", 0), 0u)
      << series.toString();
}

TEST(TestSeriesDataTest, TheListEnvelopeInsistsOnStatusAndMessage) {
  const Json good = Json::parse(R"({"status": 200, "message": "Success", "total": 1, "data": [{"id": "51"}]})");
  const auto reply = TestSeriesResponseModel::fromJson(good);
  EXPECT_EQ(reply.data.size(), 1u);
  EXPECT_FALSE(reply.msg);
  // Comparing the dumped text fixes the order of keys at both levels at once. total was sent but
  // is not written, and msg appears as null although it was absent.
  EXPECT_EQ(reply.toJson().dump(), R"({"status":200,"message":"Success","msg":null,"data":[{"id":"51","title":null,)"
                                   R"("testseries_slug":null,"exam":null,"examname":null,"logo":null,"price":null,)"
                                   R"("offer_price":null,"feature_1":null,"feature_2":null,"feature_3":null,)"
                                   R"("totaltesttitle":null,"is_paid":null,"freetest":null,"paidtest":null,)"
                                   R"("totaltestpdf":null,"freetestpdf":null,"paidtestpdf":null,"offline_test":null,)"
                                   R"("validity":null,"price_kicker":null}]})");
  // In the last case the envelope is sound, but an entry of data is a text instead of an object,
  // which is enough to fail the whole reply.
  for (const char* bad : {R"({"message": "x", "data": []})", R"({"status": "200", "message": "x", "data": []})",
                          R"({"status": 200, "data": []})", R"({"status": 200, "message": 5, "data": []})",
                          R"({"status": 200, "message": "x"})", R"({"status": 200, "message": "x", "data": ["s"]})"}) {
    EXPECT_THROW(TestSeriesResponseModel::fromJson(Json::parse(bad)), JsonReadError) << bad;
  }
}

}  // namespace
}  // namespace app::models
