/*
 * Checks the search reply and the product and notes records it can carry. The reply keeps an
 * absent list apart from an empty one, in reading and in writing, so that a round trip gives an
 * equal reply. One entry of the wrong shape fails the whole reply. The records inside write absent
 * values as null or, for one field, as text.
 */
#include "app/models/search/search_response_model.h"

#include <gtest/gtest.h>

#include "app/models/catalogue/carried_value.h"
#include "app/models/json.h"

namespace app::models {
namespace {

Json product() {
  return Json::parse(R"({"id": "61", "title": "Cards", "mrp": "300", "price": "199", "price_without_shipping": "149",
                         "shipping_price": "50", "image": "", "description": "Pocket cards", "slug": "cards"})");
}

TEST(SearchResponseModelTest, AbsentListsStayNoneAndAreNotWritten) {
  // Three states are sent side by side: a filled list, an empty one and a null one. Null counts as
  // absent, just like the two series lists that are not sent.
  Json sent{{"status", 200}, {"products", Json::array({product()})}, {"notes2", Json::array()}, {"courses", nullptr}};
  const auto reply = SearchResponseModel::fromJson(sent);
  EXPECT_EQ(reply.products->size(), 1u);
  EXPECT_TRUE(reply.notes2 && reply.notes2->empty());
  EXPECT_FALSE(reply.courses || reply.testSeries || reply.quizSeries);
  // These 40 characters are enough to fix that status comes first, then products, and that a
  // product starts with its id.
  EXPECT_EQ(reply.toJson().dump().substr(0, 40), R"({"status":200,"products":[{"id":"61","ti)");
  EXPECT_FALSE(reply.toJson().contains("courses"));
  EXPECT_EQ(SearchResponseModel::fromJson(reply.toJson()), reply);
  // Unlike the lists, an absent status is still written, as null.
  EXPECT_EQ(SearchResponseModel::fromJson(Json::object()).toJson(), Json::parse(R"({"status": null})"));
}

TEST(SearchResponseModelTest, OneUnreadableEntryFailsTheReply) {
  Json noImage = product();
  noImage.erase("image");
  Json numberSlug = product();
  numberSlug["slug"] = 5;
  // In turn: status as text, a product without image, a numeric slug, a course that is no object,
  // a numeric note title, and a text where a list belongs.
  for (const Json& bad : {Json{{"status", "200"}}, Json{{"products", Json::array({noImage})}},
                          Json{{"products", Json::array({numberSlug})}}, Json{{"courses", Json::array({"x"})}},
                          Json{{"notes2", Json::array({Json{{"title", 5}}})}}, Json{{"test_series", "none"}}}) {
    EXPECT_THROW(SearchResponseModel::fromJson(bad), JsonReadError) << bad.dump();
  }
  const Json written = SearchProductModel::fromJson(product()).toJson();
  // Nine keys were sent but 29 are written, with null for an absent one such as cost_price.
  EXPECT_EQ(written.size(), 29u);
  EXPECT_EQ(std::next(written.begin(), 2).key(), "cost_price");
  EXPECT_TRUE(written["cost_price"].is_null());
}

TEST(SearchResponseModelTest, NotesRecordsKeepTheirValues) {
  const auto pdf = Notes2Pdfdata::fromJson(Json{{"id", "71"}, {"purchased_status", 1}});
  EXPECT_EQ(pdf.purchasedStatus, "1");
  // An absent purchased_status becomes the four-letter text "null", not an empty optional, so
  // callers cannot test it for absence in the usual way.
  EXPECT_EQ(Notes2Pdfdata::fromJson(Json::object()).purchasedStatus, "null");
  EXPECT_EQ(pdf.toJson().size(), 12u);
  EXPECT_EQ(std::prev(pdf.toJson().end()).key(), "purchased_status");
  EXPECT_EQ(Notes2Pdfdata::fromJson(pdf.toJson()), pdf);

  const auto note = StudyMaterialData::fromJson(Json{{"free_status", 1}, {"price", "0"}});
  EXPECT_TRUE(isFlagOn(note.freeStatus));
  // The flag keeps the kind it came with: the number 1 is written as a number, not as "1".
  EXPECT_EQ(note.toJson()["free_status"], 1);
  EXPECT_TRUE(note.toJson()["title"].is_null());
}

}  // namespace
}  // namespace app::models
