// A student looks through the purchases, orders a store product with a delivery address and
// buys a course with a plan and an add-on, each up to the sample checkout page.
#include <algorithm>

#include "tests/journeys/course_buy_button.h"

namespace journeys {
namespace {

// Fills in forms on top of the course buying steps. A field is found by its position under its
// label, so typeUnder depends on the form's layout in pixels.
class BuyingJourney : public CourseBuyJourney {
 protected:
  // Clicks the field under a form's label (the label sits above its field) and types.
  void typeUnder(const std::string& label, const std::string& typed) {
    // The label, not a hint of the same words below it, with its field inside the window.
    auto labelShown = [&] {
      const auto found = findAll(text(label));
      if (found.empty()) fail("no label \"" + label + "\"");
      return *std::min_element(found.begin(), found.end(), [](const Shown& a, const Shown& b) { return a.screen.top() < b.screen.top(); });
    };
    reveal(text(label));
    Shown shown = labelShown();
    // The click lands 32 pixels below the label, so 60 pixels must be free there. With the label
    // ending at 700 and the window at 740, 760 is too far and the wheel turns once more. Each turn
    // moves the label, so its place is read again; ten turns are the limit.
    for (int turn = 0; turn < 10 && shown.screen.bottom() + 60 > windowRect().bottom(); ++turn) {
      display().wheel(shown.centre(), -1);
      settle(2'000);
      shown = labelShown();
    }
    clickAt(QPoint(shown.centre().x(), shown.screen.bottom() + 32));
    settle();
    type(typed);
    // Seeing the typed text on screen is the proof that the click reached a field that accepts
    // typing.
    if (!pollUntil([&] { return !findAll(text(typed)).empty(); })) fail("the field under \"" + label + "\" does not show \"" + typed + "\"");
  }
};

TEST_F(BuyingJourney, TheDrawersPurchasesAndAStoreProductOrderedWithAnAddressToTheCheckout) {
  signIn();
  click(withKey("home-drawer-button"));
  click(withKey("drawer-Purchases"));
  waitFor(text("Class 10 Board Booster"));
  waitFor(text("Extend the purchase for 6 months"));
  shot("purchases");
  ASSERT_FALSE(requestsTo("/api/get/get_all_purchases").empty());
  // The first Escape leaves the purchases and uncovers the drawer, the second closes it. The wait
  // between them keeps the second key from arriving too early.
  key("Escape");
  waitFor(ofType("NavDrawer"));
  key("Escape");
  waitUntilGone(ofType("NavDrawer"));

  click(withKey("toolbar-search-button"));
  waitFor(withKey("search-field"));
  settle();
  type("Maths");
  key("Return");
  // The number in the tab is part of the check: the search has to find exactly one product.
  click(text("Products (1)"));
  waitFor(text("Maths Formula Cards"));
  shot("search-product");
  click(text("Buy Now"));
  waitFor(text("Price Breakdown"));
  waitFor(text("₹199"));
  click(text("Place Order"));
  waitFor(text("User Details"));
  typeUnder("Name", "Asha Rao");
  typeUnder("Phone Number", "9876543210");
  typeUnder("Address", "12 MG Road");
  typeUnder("Post Office", "GPO");
  typeUnder("City", "New Delhi");
  typeUnder("Landmark / Tehsil", "Near Park");
  typeUnder("Pin Code", "110001");
  reveal(ofType("DropdownButton"));
  click(ofType("DropdownButton"));
  click(text("Delhi"));
  shot("product-form");
  click(text("Checkout"));
  waitFor(text("Pay Online"));
  shot("product-payment-sheet");
  payOnTheCheckoutPage(0);
  waitFor(ofType("Dashboard"));

  // The requests are read once the dashboard is back, when the whole order has gone through.
  // back() takes the latest one, so earlier requests to the same path do not matter.
  const json pins = requestsTo("/api/get/verify_pincode");
  ASSERT_FALSE(pins.empty());
  EXPECT_EQ(pins.back().value("pincode", ""), "110001");
  const json addresses = requestsTo("/api/post/savepaymentaddressdetails");
  ASSERT_FALSE(addresses.empty()) << "the delivery address is saved before the order";
  const std::string address = addresses.back().dump();
  // Searched as text, so it does not matter where in the request a value sits. The last two parts
  // include their quotes: both ids have to be sent as strings.
  for (const char* part : {"New Delhi", "12 MG Road", "110001", "\"product_id\":\"61\"", "\"item_type\":\"5\""})
    EXPECT_NE(address.find(part), std::string::npos) << part << " in " << address;
  const json orders = requestsTo("/api/post/createorderv2");
  ASSERT_FALSE(orders.empty());
  // A missing field gives the empty default, which fails the comparison with a readable message.
  EXPECT_EQ(orders.back().value("itemid", ""), "61");
  EXPECT_EQ(orders.back().value("itemtype", ""), "5");
  // The back-end chooses this id, so the test only asks that there is one.
  EXPECT_FALSE(orders.back().value("address_id", "").empty());
}

TEST_F(BuyingJourney, ACourseIsBoughtWithAPlanAndAnAddOnToTheCheckout) {
  signIn();
  clickBuyNowOf("Maths Olympiad Sprint");
  waitFor(text("Choose Your Plan"));
  shot("plan-sheet");
  click(text("for 6 Months"));
  click(text("Proceed"));
  waitFor(text("Total Amount:"));
  // The plan alone costs 1999; the add-on brings 100 more, and the total has to follow to 2099
  // before the payment goes on.
  waitFor(text("₹1999"));
  click(text("Board Exam Sample Papers"));
  waitFor(text("₹2099"));
  shot("add-on-sheet");
  click(text("Proceed to Payment"));
  waitFor(text("Pay Online"));
  shot("course-payment-sheet");
  payOnTheCheckoutPage(0);
  waitFor(ofType("Dashboard"));

  const json orders = requestsTo("/api/post/createorderv2");
  ASSERT_FALSE(orders.empty());
  // One order has to carry all three choices: the course, its plan and the add-on.
  EXPECT_EQ(orders.back().value("itemid", ""), "103");
  EXPECT_EQ(orders.back().value("pricing_plan_id", ""), "72");
  EXPECT_EQ(orders.back().value("upsell_items", ""), "81");
}

}  // namespace
}  // namespace journeys
