/*
 * Checks how the store, purchase and pin-code records are read from JSON and written back. Store
 * products and the pin answer insist on their required keys and kinds, while a purchase may lack
 * most of its keys. Written records are compared by key order as well as by content, through
 * keysOf.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/models/buying/my_purchase_data.h"
#include "app/models/buying/store_data.h"
#include "app/models/buying/verify_pin_code_response.h"
#include "app/models/catalogue/carried_value.h"
#include "app/models/search/search_product_model.h"

namespace app::models {
namespace {

// Returns the keys in the order the map iterates. The comparisons below need Json to keep
// insertion order: a sorting map would put "app_category" first in a product.
std::vector<std::string> keysOf(const Json& map) {
  std::vector<std::string> keys;
  for (const auto& [key, value] : map.items()) keys.push_back(key);
  return keys;
}

// A valid product that the tests below break one key at a time. Its price is a number while the
// other amounts are texts, and it leaves out the last two keys that a written product has.
Json product() {
  return Json::parse(R"({"id": "501", "title": "Formula Book", "slugifytitle": "formula-book", "price": 139.5,
    "price_without_shipping": "99.5", "shipping_price": "40", "price_kicker": "0", "category": "Books", "subcategory": "Maths",
    "image": "https://cdn/501.png", "link": "", "demo_pdf": "", "description": "<p>Pocket book</p>", "sizes": "", "colors": null,
    "app_category": "1", "datetime": "2026-01-10 10:00:00", "status": "1", "teacher_id": "0"})");
}

TEST(StoreRecords, AProductKeepsItsPriceAsItCameAndWritesItsKeysInOrder) {
  const StoreData read = StoreData::fromJson(product());
  EXPECT_EQ(read.priceText(), "139.5");
  EXPECT_FALSE(read.isOutOfStockFlag());
  const Json written = read.toJson();
  EXPECT_EQ(keysOf(written),
            (std::vector<std::string>{"id", "title", "slugifytitle", "price", "price_without_shipping", "shipping_price", "price_kicker",
                                      "category", "subcategory", "image", "link", "demo_pdf", "description", "sizes", "colors",
                                      "app_category", "datetime", "status", "teacher_id", "disable_discount_code", "is_out_of_stock"}));
  // The date arrives with a space and leaves with a "T" and milliseconds, so reading back works
  // only if both forms are accepted.
  EXPECT_EQ(written["datetime"], "2026-01-10T10:00:00.000");
  EXPECT_EQ(StoreData::fromJson(written), read) << "written and read back";
}

TEST(StoreRecords, AMissingOrMistypedRequiredKeyOrAnUnreadableDateFailsTheWholeList) {
  // A null value here means that the key is erased; the others replace it with a wrong kind, or
  // with a text that is not a date.
  for (const auto& [key, value] : std::vector<std::pair<std::string, Json>>{
           {"title", Json()}, {"shipping_price", 40}, {"demo_pdf", Json()}, {"datetime", "yesterday"}, {"status", 1}}) {
    Json broken = product();
    if (value.is_null()) broken.erase(key);
    else broken[key] = value;
    // The intact product comes first, so the throw shows that one bad record costs the whole list
    // and not just itself.
    const Json reply{{"status", 200}, {"message", "ok"}, {"data", Json::array({product(), broken})}};
    EXPECT_THROW(StoreResponse::fromJson(reply), JsonReadError) << key;
  }
  const Json reply{{"status", 200}, {"message", "ok"}, {"data", Json::array({product()})}};
  // The same envelope with only the intact product reads, so the failures above come from the
  // broken record.
  EXPECT_EQ(StoreResponse::fromJson(reply).data.size(), 1u);
}

TEST(StoreRecords, ASearchProductFillsTheGapsWithEmptyTextsAndTodayForAMissingDate) {
  const auto found = SearchProductModel::fromJson(Json::parse(R"({"id": "9", "title": "Planner", "mrp": "400", "price": "349",
    "price_without_shipping": "299", "shipping_price": "50", "image": "p.png", "description": "A planner", "slug": "planner"})"));
  const auto before = std::chrono::system_clock::now();
  const StoreData product = StoreData::fromSearchProduct(found);
  EXPECT_EQ(product.slugifytitle, "planner");
  // The selling price is taken, not the "mrp" of 400.
  EXPECT_EQ(product.priceText(), "349");
  EXPECT_EQ(product.demoPdf, "");
  EXPECT_EQ(product.isOutOfStock, "");
  EXPECT_FALSE(product.disableDiscountCode.has_value());
  // Only a lower bound, with a second of slack for a date kept more coarsely than the clock.
  EXPECT_GE(product.datetime, before - std::chrono::seconds(1));
}

TEST(PurchaseRecords, APurchaseWritesItsPlainKeysThenTheBoughtItemsOnlyWhenPresent) {
  const Json read = Json::parse(R"({"purchaseid": 9001, "itemtypeid": 1, "folder_wise_course": "1",
    "subscription_status": "ACTIVE", "coursedt": [{"id": "41", "course_name": "JEE Combo Pack"}]})");
  const MyPurchaseDataModel purchase = MyPurchaseDataModel::fromJson(read);
  EXPECT_EQ(purchase.purchaseid, "9001") << "a number reads as its text";
  ASSERT_NE(purchase.course(), nullptr);
  EXPECT_EQ(textForm(purchase.course()->courseName), "JEE Combo Pack");
  EXPECT_EQ(purchase.testSeries(), nullptr);
  const Json written = purchase.toJson();
  // Four plain keys came in, yet all thirteen are written, with the bought course last. No key
  // appears for kinds of items that were not bought.
  EXPECT_EQ(keysOf(written), (std::vector<std::string>{"purchaseid", "invoice_url", "download_link", "transactionid", "datetime",
                                                       "enddatetime", "itemid", "itemtypeid", "itemtype", "folder_wise_course",
                                                       "certificate_url", "subscription_status", "is_invoice_signed", "coursedt"}));
  EXPECT_EQ(written["itemtypeid"], 1) << "carried as it came";
}

TEST(PurchaseRecords, ARepliesWithoutDataKeepsNoList) {
  // A missing list and an empty one stay distinct, so code that uses `data` must test it before
  // looking inside.
  EXPECT_FALSE(MyPurchaseResponseModel::fromJson(Json{{"status", 200}, {"msg", "none"}}).data.has_value());
  EXPECT_EQ(MyPurchaseResponseModel::fromJson(Json{{"status", 200}, {"data", Json::array()}}).data->size(), 0u);
}

TEST(PinCodeRecords, ThePinAnswerNeedsItsThreeKeys) {
  // A status of 400 is still a readable answer and does not throw; only a missing key or a wrong
  // kind does.
  EXPECT_EQ(VerifyPinCodeResponse::fromJson(Json{{"status", 400}, {"message", "No"}, {"data", ""}}).status, 400);
  EXPECT_THROW(VerifyPinCodeResponse::fromJson(Json{{"status", 200}, {"message", "ok"}}), JsonReadError);
  EXPECT_THROW(VerifyPinCodeResponse::fromJson(Json{{"status", "200"}, {"message", "ok"}, {"data", ""}}), JsonReadError);
}

}  // namespace
}  // namespace app::models
