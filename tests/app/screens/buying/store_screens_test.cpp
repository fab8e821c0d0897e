/*
 * Tests the store cards, the product page and the two delivery forms, up to the notes that the
 * payment sheet receives. The form tests type into fields found by their hint, pick a state, press
 * the button and read one message at a time. Once a pin is accepted, sheetOpened() has to succeed
 * before the tests read the notes through noteKeys() and note(). The notes are compared in order
 * as well as by value.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "app/models/buying/store_data.h"
#include "app/models/payments/discount_data_model.h"
#include "app/screens/pdf/my_pdf_viewer.h"
#include "app/screens/store/book_order_form.h"
#include "app/screens/store/delivery_form.h"
#include "app/screens/store/product_form.h"
#include "app/screens/store/product_info.h"
#include "app/screens/store/store_card.h"
#include "app/screens/study_material/study_material_screens.h"
#include "app/storage/local_repo.h"
#include "engine/widgets/widgets.h"
#include "tests/app/screens/buying/buying_fixture.h"

namespace app {
namespace {

using models::Json;

using engine::find::byType;
using engine::find::text;

// extraKeys is pasted after the last key, so it must start with a comma. It may repeat a key: a
// test gives "demo_pdf" again, and the later value is the one that has to count. The price of
// 139.5 is 99.5 plus 40 for shipping.
models::StoreData product(const std::string& extraKeys = "") {
  return models::StoreData::fromJson(Json::parse(R"({"id": "501", "title": "Formula Book", "price": "139.5",
    "price_without_shipping": "99.5", "shipping_price": "40", "price_kicker": "0", "category": "Books", "subcategory": "Maths",
    "image": "", "link": "", "demo_pdf": "", "description": "Pocket book", "sizes": "", "app_category": "1",
    "datetime": "2026-01-10 10:00:00", "status": "1", "teacher_id": "0")" + extraKeys + "}"));
}

class StoreScreensTest : public testing::BuyingFixture {
 protected:
  // The typed texts by field hint, in the form's order.
  void fill(const std::vector<std::pair<std::string, std::string>>& fields) {
    for (const auto& [hint, typed] : fields) {
      const auto field = engine::find::byPredicate("field " + hint, [hint](const engine::Element& element) {
        const auto* input = dynamic_cast<const engine::TextField*>(&element.view());
        // The hint must match to the letter, which is why one test writes "Enter Alternate  Phone
        // Number" with two spaces.
        return input && input->decoration.hintText == hint;
      });
      tester->enterText(field, typed);
    }
  }
  // Turns the name into its position in the list, which is what the dropdown takes. The name must
  // be spelled as in delivery::states(), because an unknown one would give the position just past
  // the end.
  void chooseState(const std::string& state) {
    const auto& states = delivery::states();
    tester->chooseDropdownItem(engine::find::byKey(engine::ValueKey<std::string>("delivery-state")),
                               static_cast<std::size_t>(std::find(states.begin(), states.end(), state) - states.begin()));
  }
  // Keeps the order of the notes, so a test comparing the result also fails when a key moves.
  std::vector<std::string> noteKeys() const {
    std::vector<std::string> keys;
    for (const auto& [key, value] : sheet().storeNotes.json().items()) keys.push_back(key);
    return keys;
  }
  // The message shows, then goes (the next waits behind it).
  void expectMessage(const std::string& message) {
    EXPECT_TRUE(waitFor(message)) << message;
    // Lets the message go before the next step. Some tests expect the same text twice in a row,
    // and a message left over would satisfy the second wait.
    tester->pump(std::chrono::seconds(3));
    tester->pumpAndSettle();
  }
  // Fails with an exception when the key is missing or its value is not text, so reading a note
  // also checks its type.
  std::string note(const std::string& key) const { return sheet().storeNotes.json().at(key).get<std::string>(); }

  // Covers everything except state and pin, which the tests set themselves. The "&&" in the
  // address is there on purpose, as the notes use that pair to attach a coupon.
  const std::vector<std::pair<std::string, std::string>> productFields{
      {"Enter Full Name", "Asha Rao"}, {"Enter Phone Number", "9876543210"}, {"Enter Address", "12 MG Road&&X"},
      {"Post Office", "GPO"},          {"Enter City", "Delhi"},              {"Enter Landmark / Tehsil", "Near Park"}};
};

// Positions matter because the dropdown is chosen by index. The first entry, "State", is the one
// that the forms refuse as no choice.
TEST(DeliveryStates, ThirtyEightEntriesWithUttarakhandBeforeUttarPradesh) {
  const auto& states = delivery::states();
  ASSERT_EQ(states.size(), 38u);
  EXPECT_EQ(states[0], "State");
  EXPECT_EQ(states[1], "International");
  EXPECT_EQ(states[35], "Uttarakhand");
  EXPECT_EQ(states[36], "Uttar Pradesh");
}

TEST_F(StoreScreensTest, AnOutOfStockCardOpensNothingAndADemoPdfAddsItsButton) {
  open(std::make_shared<StoreCard>(product(R"(, "is_out_of_stock": "1")")));
  EXPECT_TRUE(shows("Out Of Stock"));
  EXPECT_FALSE(shows("Buy Now"));
  // Both the button and the card itself are tapped, as either could open the product.
  tester->tap(text("Out Of Stock"));
  tester->tap(text("Formula Book"));
  tester->pumpAndSettle();
  EXPECT_FALSE(tester->exists(byType<ProductInfo>()));

  open(std::make_shared<StoreCard>(product()));
  EXPECT_TRUE(shows("Buy Now"));
  EXPECT_FALSE(shows("View Demo"));
  tester->tap(text("Formula Book"));
  tester->pumpAndSettle();
  EXPECT_TRUE(tester->exists(byType<ProductInfo>())) << "a tap on the card opens the product";

  open(std::make_shared<StoreCard>(product(R"(, "demo_pdf": "http://x/demo.pdf")")));
  tester->tap(text("View Demo"));
  tester->pumpAndSettle();
  EXPECT_TRUE(tester->exists(byType<MyPDFViewer>()));
}

TEST_F(StoreScreensTest, TheProductPageAddsShippingAndShowsATaggedDescriptionAsHtml) {
  // 99.5 + 40 = 139.5 is shown as a whole number, 140, while the price without shipping keeps its
  // fraction.
  EXPECT_EQ(ProductInfo::totalText(product()), "140");
  open(std::make_shared<ProductInfo>(product()));
  EXPECT_TRUE(shows("₹140"));
  EXPECT_TRUE(shows("₹99.5"));
  EXPECT_FALSE(tester->exists(byType<engine::Html>()));
  auto tagged = product();
  // Tags in the description are what switch it from plain text to the Html view.
  tagged.description = "<p>Pocket <b>book</b></p>";
  open(std::make_shared<ProductInfo>(tagged));
  EXPECT_TRUE(tester->exists(byType<engine::Html>()));
}

TEST_F(StoreScreensTest, TheStoreListsTheSampleProductsAndOpensOneById) {
  open(std::make_shared<Store>("Store"));
  ASSERT_TRUE(waitFor("Brightfen Maths Formula Book"));
  open(std::make_shared<ProductInfoById>("502"));
  ASSERT_TRUE(waitFor("Brightfen Study Planner 2027"));
  EXPECT_TRUE(shows("Place Order"));
  EXPECT_EQ(server.requestsTo("/api/get/product_by_id").back().at("product_id"), "502");
}

TEST_F(StoreScreensTest, TheProductFormStopsAtTheFirstFailureAndSendsNoEmptyPin) {
  open(std::make_shared<ProductForm>(product()));
  struct Step {
    std::vector<std::pair<std::string, std::string>> typed;
    const char* message;
  };
  // The form stays open between steps and keeps what was typed, so each step adds just enough to
  // pass the previous check and stop at the next. This fixes the order: name, phone, address,
  // landmark, state, pin.
  for (const Step& step : {Step{{}, "Invalid Name"},
                           Step{{{"Enter Full Name", "Asha"}, {"Enter Phone Number", "12345"}}, "Invalid Phone Number"},
                           Step{{{"Enter Phone Number", "9876543210"}}, "Invalid Address"},
                           Step{{{"Enter Address", "12 MG Road"}, {"Post Office", "GPO"}, {"Enter City", "Delhi"}}, "Invalid Landmark"},
                           Step{{{"Enter Landmark / Tehsil", "Park"}}, "Invalid State"}}) {
    fill(step.typed);
    tester->tap(text("Checkout"));
    expectMessage(step.message);
  }
  chooseState("Delhi");
  tester->tap(text("Checkout"));
  expectMessage("Invalid Pin Code");
  // Six digits are not enough: a pin starting with 0 is refused by the form itself, with no
  // request to the server.
  fill({{"Enter Pin Code", "012345"}});
  tester->tap(text("Checkout"));
  expectMessage("Invalid Pin Code");
  EXPECT_TRUE(server.requestsTo("/api/get/verify_pincode").empty());
}

TEST_F(StoreScreensTest, AnUndeliverablePinIsRefusedAndADeliverableOneOpensThePaymentWithTheNotes) {
  auto coupon = models::DiscountDataModel::fromJson(Json{{"coupon_code", "SAVE10"}, {"expiry_date", "2030-12-31"}});
  // The coupon is stored before the form opens; its code has to turn up in the notes below.
  storage::LocalRepo().setDiscountModel(coupon);
  open(std::make_shared<ProductForm>(product(R"(, "disable_discount_code": "1")")));
  fill(productFields);
  chooseState("Delhi");
  // This pin has a valid form, so it reaches the server and is refused there, with the same
  // message as a malformed one. The request check tells the two apart.
  fill({{"Enter Pin Code", "123456"}});
  tester->tap(text("Checkout"));
  expectMessage("Invalid Pin Code");
  EXPECT_EQ(server.requestsTo("/api/get/verify_pincode").back().at("pincode"), "123456");

  fill({{"Enter Pin Code", "110001"}});
  tester->tap(text("Checkout"));
  ASSERT_TRUE(sheetOpened());
  EXPECT_EQ(noteKeys(), (std::vector<std::string>{"base_url", "user_id", "item_type", "item_id", "amount", "email", "phone", "city",
                                                  "state", "address", "pincode", "name", "post_office", "care_of", "phone_number_2",
                                                  "quantity", "product_id"}));
  EXPECT_EQ(note("item_type"), "5");
  EXPECT_EQ(note("amount"), "139.5");
  // The coupon code travels behind "&&" in the city note.
  EXPECT_EQ(note("city"), "Delhi&&SAVE10");
  // "12 MG Road&&X" loses its typed pair and becomes "12 MG RoadX"; then ";;" and the landmark
  // follow.
  EXPECT_EQ(note("address"), "12 MG RoadX;;Near Park") << "a typed pair cannot pass for a coupon; the landmark goes with it";
  EXPECT_EQ(note("name"), "Asha Rao") << "the typed recipient";
  EXPECT_EQ(note("post_office"), "GPO");
  EXPECT_EQ(note("user_id"), user.userid);
  EXPECT_EQ(request().itemType, PaymentItemType::store);
  EXPECT_TRUE(request().allowCouponInput) << "coupon entry off for this product";
}

TEST_F(StoreScreensTest, TheBookFormChecksThePinFirstThenEveryFieldAndAddsTheBook) {
  auto bought = course(R"("price": "1499", "folder_wise_course": "1", "book": {"title": "Question Bank", "price": "200"})");
  // Hides the fixture's request() inside this test, hence this->request() at the end. Its amount
  // is still without the book.
  models::CommonPaymentModel request{.itemId = "12", .itemType = PaymentItemType::folderCourse, .amount = "1499", .isBookSelected = true};
  open(std::make_shared<BookOrderForm>(bought, request));
  tester->tap(text("Continue to buy the course"));
  // Every field is empty here, yet the pin is reported first, unlike in the product form, where
  // the name comes first.
  expectMessage("Invalid Pin Code");
  EXPECT_TRUE(server.requestsTo("/api/get/verify_pincode").empty()) << "an empty pin sends nothing";
  // With an accepted pin the other fields are checked in turn, so the name passes and the missing
  // care-of entry is reported.
  fill({{"Enter Full Name", "Asha"}, {"Enter Pin Code", "560001"}});
  tester->tap(text("Continue to buy the course"));
  expectMessage("Invalid Care of / Son of");
  fill({{"Enter Care of / Son of", "R. Rao"}, {"Enter Phone Number", "9876543210"}});
  tester->tap(text("Continue to buy the course"));
  expectMessage("Invalid Alternate Phone Number");
  fill({{"Enter Alternate  Phone Number", "9123456780"}, {"Enter Address", "12 MG Road"}, {"Enter Post Office", "GPO"},
        {"Enter City", "Bengaluru"}, {"Enter Landmark / Tehsil", "Near Park"}});
  chooseState("Karnataka");
  tester->tap(text("Continue to buy the course"));
  ASSERT_TRUE(sheetOpened());
  // Unlike the product's notes, these carry neither "item_id" nor "product_id", and the order of
  // the later keys differs.
  EXPECT_EQ(noteKeys(), (std::vector<std::string>{"base_url", "user_id", "item_type", "amount", "email", "phone", "city", "state",
                                                  "address", "pincode", "quantity", "phone_number_2", "post_office", "name", "care_of"}));
  EXPECT_EQ(note("item_type"), "10");
  EXPECT_EQ(note("name"), "Asha");
  EXPECT_EQ(note("address"), "12 MG Road;;Near Park");
  // The book form puts the coupon behind the care-of note, not the city, and writes the "&&" even
  // with nothing to follow it.
  EXPECT_EQ(note("care_of"), "R. Rao&&") << "no coupon stored";
  // 1499 + 200 for the book = 1699, added by the form on its way to the sheet.
  EXPECT_EQ(this->request().amount, "1699");
}

}  // namespace
}  // namespace app
