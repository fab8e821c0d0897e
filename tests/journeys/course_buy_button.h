#pragma once

#include <optional>
#include <string>

#include "tests/journeys/journey_fixture.h"

namespace journeys {

// From the home's "Courses" tile, through its "All Batches" tab, to a course's own "Buy Now"
// (the first below its name on the card).
class CourseBuyJourney : public JourneyFixture {
 protected:
  void clickBuyNowOf(const std::string& course) {
    click(text("Courses"));
    click(text("All Batches"));
    // Cards further down the list are made as it scrolls to them.
    for (int turn = 0; turn < 40 && !appears(text(course), 500); ++turn) {
      for (int step = 0; step < 3; ++step) display().wheel(windowRect().center(), -1);
      settle(2'000);
    }
    const Shown name = reveal(text(course));
    std::optional<Shown> buy;
    for (int turn = 0; turn < 10 && !buy; ++turn) {
      for (const auto& button : findAll(text("Buy Now")))
        if (button.reachable && button.screen.top() > name.screen.top()) {
          buy = button;
          break;
        }
      if (!buy) {
        display().wheel(name.centre(), -1);
        settle(2'000);
      }
    }
    if (!buy) fail("the course's \"Buy Now\" cannot be reached");
    clickOn(*buy);
  }

  // "Pay Online", then the given button of the sample checkout page once it is drawn: Success,
  // Failure and Cancel fill the page's lower three quarters, a quarter each.
  void payOnTheCheckoutPage(int button) {
    click(text("Pay Online"));
    const Shown page = waitFor(ofType("WebView"));
    const QRect body = page.screen;
    if (!pollUntil([&] { return nonBackgroundFraction(screen(body)) > 0.2; })) fail("the checkout page stays blank");
    shot("checkout-page");
    const int quarter = body.height() / 4;
    clickAt(QPoint(body.center().x(), body.top() + quarter * (button + 1) + quarter / 2));
  }
};

}  // namespace journeys
