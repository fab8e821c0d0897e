/*
 * Carries test series between JSON and memory without fixing the type of their values, and wraps
 * lists of them in a reply envelope. One table of keys and members drives both reading and
 * writing; a second, parallel table supplies the labels of the diagnostic text. The envelope,
 * unlike the series, is strictly typed.
 */
#include "app/models/tests/test_series_data.h"

#include "app/models/catalogue/carried_fields.h"
#include "app/models/catalogue/carried_value.h"
#include "app/models/home/record_lists.h"

namespace app::models {

namespace {

using T = TestSeriesData;
// Row order counts: toString pairs each row with the label at the same index in kFieldNames, so a
// row added or moved here needs the same change there.
const JsonField<T> kFields[] = {
    {"id", &T::id},
    {"title", &T::title},
    {"testseries_slug", &T::testseriesSlug},
    {"exam", &T::exam},
    {"examname", &T::examname},
    {"logo", &T::logo},
    {"price", &T::price},
    {"offer_price", &T::offerPrice},
    {"feature_1", &T::feature1},
    {"feature_2", &T::feature2},
    {"feature_3", &T::feature3},
    {"totaltesttitle", &T::totaltesttitle},
    {"is_paid", &T::isPaid},
    {"freetest", &T::freetest},
    {"paidtest", &T::paidtest},
    {"totaltestpdf", &T::totaltestpdf},
    {"freetestpdf", &T::freetestpdf},
    {"paidtestpdf", &T::paidtestpdf},
    {"offline_test", &T::offlineTest},
    {"validity", &T::validity},
    {"price_kicker", &T::priceKicker},
};

// The field names of the diagnostic text, in the order of kFields.
const char* const kFieldNames[] = {"id",           "title",       "testseriesSlug", "exam",        "examname",
                                   "logo",         "price",       "offerPrice",     "feature1",    "feature2",
                                   "feature3",     "totaltesttitle", "isPaid",      "freetest",    "paidtest",
                                   "totaltestpdf", "freetestpdf", "paidtestpdf",    "offlineTest", "validity",
                                   "priceKicker"};
// This stops the build when one table grows without the other, but it compares lengths only: two
// swapped labels would still compile and name the wrong values.
static_assert(std::size(kFieldNames) == std::size(kFields));

}  // namespace

TestSeriesData TestSeriesData::fromJson(const Json& map) {
  requireMap(map, "TestSeriesData");
  TestSeriesData series;
  readCarried<T>(map, series, kFields);
  return series;
}

Json TestSeriesData::toJson() const { return writeFields<T>(*this, kFields); }

std::string TestSeriesData::toString() const {
  std::string text = "TestSeriesData(";
  // The index picks the label and the member together. It is 0 only for the first field, so the
  // comma goes before every later one: "id: …, title: …".
  for (std::size_t i = 0; i < std::size(kFields); ++i)
    text += (i ? ", " : "") + std::string(kFieldNames[i]) + ": " + textForm(this->*kFields[i].value);
  return text + ")";
}

TestSeriesResponseModel TestSeriesResponseModel::fromJson(const Json& map) {
  requireMap(map, "TestSeriesResponseModel");
  TestSeriesResponseModel reply;
  reply.status = requireInt(map, "status");
  reply.message = requireText(map, "message");
  reply.msg = requireTextOrNull(map, "msg");
  requireIntOrNull(map, "total");  // checked when present, not kept
  reply.data = home::requireRecords<TestSeriesData>(map, "data");
  return reply;
}

Json TestSeriesResponseModel::toJson() const {
  // There is no "total" here because fromJson does not keep it; an absent msg keeps its key, with
  // the value coming from orNull.
  return Json{{"status", status}, {"message", message}, {"msg", orNull(msg)}, {"data", home::recordsJson(data)}};
}

}  // namespace app::models
