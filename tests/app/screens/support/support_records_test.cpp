/*
 * Checks how workshop and counselling records are read from JSON, and the short texts made from a
 * workshop's description and duration. Workshop switches accept numbers as well as text, whereas a
 * session's join flag and the counselling keys insist on one JSON type. Input that breaks the
 * rules must throw JsonReadError, while a workshop reply with null data simply reads as having
 * none.
 */
#include <gtest/gtest.h>

#include "app/models/community/counselling_data.h"
#include "app/models/json.h"
#include "app/models/live/workshop.h"
#include "app/screens/workshop/workshop_texts.h"

namespace app {
namespace {

using models::Json;
using models::JsonReadError;
using models::WorkShop;
using models::WorkShopSession;

// A complete, valid record with the given changes laid over it. Changes can replace or add keys
// but not remove them, so a test for a missing key erases it afterwards. The default is an empty
// object because update does not accept null.
Json workshop(Json changes = Json::object()) {
  Json map = {{"id", "9"}, {"title", "T"}, {"description", "<p>d</p>"}, {"image", ""}, {"start_date", "2027-01-10T17:00:00"},
              {"duration", "45"}, {"end_date", "2027-01-10T18:00:00"}, {"price", "400"}, {"mrp", "500"}, {"is_recurring", 1},
              {"allow_payment", "1"}, {"is_purchased", 0}, {"status", "Open"}, {"meeting_link", ""}, {"allow_join", 1}};
  map.update(changes);
  return map;
}

TEST(WorkshopRecordsTest, SwitchesReadAsTextAndDatesAreRequired) {
  const WorkShop read = WorkShop::fromJson(workshop());
  EXPECT_TRUE(read.recurring()) << "the number 1 reads as \"1\"";
  EXPECT_TRUE(read.canBuy());
  EXPECT_FALSE(read.isFree());
  EXPECT_EQ(WorkShop::fromJson(read.toJson()), read) << "written back as read";

  // Zero and anything below it count as free; the unchanged price of 400 above does not.
  for (const char* free : {"0", "-3", "-10"}) EXPECT_TRUE(WorkShop::fromJson(workshop({{"price", free}})).isFree()) << free;
  EXPECT_THROW(WorkShop::fromJson(workshop({{"start_date", "next week"}})), JsonReadError);
  Json noEnd = workshop();
  noEnd.erase("end_date");
  EXPECT_THROW(WorkShop::fromJson(noEnd), JsonReadError);

  // A reply without data is no workshops, not a failure; one bad date fails the whole list.
  EXPECT_FALSE(models::WorkShopResponse::fromJson(Json{{"message", "ok"}, {"status", 200}, {"data", nullptr}}).data);
  EXPECT_THROW(models::WorkShopResponse::fromJson(Json{{"data", Json::array({workshop(), workshop({{"end_date", ""}})})}}), JsonReadError);
}

TEST(WorkshopRecordsTest, OnlyTheNumberOneOpensASession) {
  // The flag's JSON type matters here: the text "1" stays closed although it looks the same, and
  // null is accepted as closed instead of throwing.
  const struct {
    Json allowJoin;
    bool open;
  } cases[] = {{1, true}, {"1", false}, {0, false}, {nullptr, false}};
  for (const auto& c : cases) {
    const Json map = {{"id", 1}, {"title", "S"}, {"start_datetime", "2027-01-02T10:00:00"}, {"end_datetime", "2027-01-02T11:00:00"},
                      {"meeting_link", "m"}, {"workshop_id", "702"}, {"allow_join", c.allowJoin}, {"status", "Live"}};
    EXPECT_EQ(WorkShopSession::fromJson(map).canJoin(), c.open) << c.allowJoin.dump();
  }
  EXPECT_THROW(models::WorkShopSessionResponse::fromJson(Json{{"message", "ok"}, {"status", 200}, {"data", Json::object()}}), JsonReadError)
      << "sessions must come as a list";
}

TEST(WorkshopRecordsTest, SummariesAndDurations) {
  // Exactly 150 characters still fit, so nothing is cut and no ellipsis is added. The tags do not
  // count.
  const std::string exact(150, 'a');
  EXPECT_EQ(twoLineSummary("<p>" + exact + "</p>"), exact);
  // 140 letters and " cut here" make 149 characters, and the blank after "here" is the 150th. The
  // cut falls on that blank, which is dropped.
  const std::string words = "<p>" + std::string(140, 'b') + " cut here and beyond</p>";
  EXPECT_EQ(twoLineSummary(words), std::string(140, 'b') + " cut here\u2026/") << "back to the last blank within 150";
  // Without a blank to go back to, the cut is made at 150 sharp. The leading blank has to be gone
  // by then, or it would be the last one found.
  EXPECT_EQ(twoLineSummary("<p> " + std::string(160, 'c') + "</p>"), std::string(150, 'c') + "\u2026/") << "trimmed first";
  EXPECT_EQ(twoLineSummary(""), "");

  // Below an hour the minutes are shown, from 60 on whole hours only, so 90 and 60 read alike.
  // Text that is no number counts as 0.
  EXPECT_EQ(workshopDuration("45"), "45min");
  EXPECT_EQ(workshopDuration("90"), "1hr");
  EXPECT_EQ(workshopDuration("60"), "1hr");
  EXPECT_EQ(workshopDuration("soon"), "0min");
}

TEST(CounsellingRecordsTest, EveryKeyIsARequiredText) {
  const Json offer = {{"c_id", "301"}, {"c_title", "Plan"}, {"c_price", "499"}, {"c_link", ""}};
  const auto reply = models::CounsellingResponseModel::fromJson(Json{{"status", 200}, {"msg", "ok"}, {"data", {offer}}, {"message", "ok"}});
  ASSERT_EQ(reply.data.size(), 1u);
  EXPECT_EQ(reply.data[0].toJson(), offer);
  Json priced = offer;
  // The same price as a number is refused; it is not turned into text.
  priced["c_price"] = 499;
  EXPECT_THROW(models::CounsellingDataModel::fromJson(priced), JsonReadError);
  EXPECT_THROW(models::CounsellingResponseModel::fromJson(Json{{"status", 200}, {"data", Json::array()}, {"message", "ok"}}), JsonReadError)
      << "msg is required";
}

}  // namespace
}  // namespace app
