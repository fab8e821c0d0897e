// Support: a testimonial written from the home, a workshop's meeting and a session's opened in
// the student's browser, and a counselling offer taken to the payment sheet.
#include <algorithm>

#include "tests/journeys/home_strip.h"

namespace journeys {
namespace {

class SupportJourney : public HomeStripJourney {
 protected:
  // The first `button` drawn below the text `title` (its card's own), wheeling the page on until
  // one is in reach; clicked.
  void clickBelow(const std::string& title, const std::string& button) {
    const Shown heading = reveal(text(title));
    for (int turn = 0; turn < 10; ++turn) {
      for (const auto& shown : findAll(text(button)))
        if (shown.reachable && shown.screen.top() > heading.screen.top() && windowRect().contains(shown.centre())) return clickOn(shown);
      display().wheel(windowRect().center(), -2);
      settle(2'000);
    }
    fail("no \"" + button + "\" below \"" + title + "\"");
  }

  // The home page wheeled by its scroll bar (the strips under the pointer elsewhere turn
  // sideways), down or with `notches` above 0 up, until `query` is wholly in the window.
  void scrollHomeTo(const json& query, int notches = -3) {
    const auto inView = [&] {
      for (const auto& shown : findAll(query))
        if (shown.reachable && windowRect().contains(shown.screen)) return true;
      return false;
    };
    for (int turn = 0; turn < 20 && !inView(); ++turn) {
      display().wheel(QPoint(windowRect().right() - 4, windowRect().center().y()), notches);
      settle(2'000);
    }
  }

  bool opened(const std::string& part) {
    return pollUntil([&] {
      const auto all = openedOutside();
      return std::any_of(all.begin(), all.end(), [&](const std::string& address) { return address.find(part) != std::string::npos; });
    });
  }
};

TEST_F(SupportJourney, ATestimonialAWorkshopsMeetingsAndACounsellingOffer) {
  signIn();
  waitFor(ofType("Dashboard"));

  // The testimonials' add button, under the home's tiles and courses.
  scrollHomeTo(withKey("write-testimonial"));
  click(withKey("write-testimonial"));
  waitFor(withKey("testimonial-text"));
  click(withKey("star-5"));
  click(withKey("testimonial-text"));
  type("The workshops are worth it");
  click(text("Post"));
  waitFor(text("Successfully submitted!"));
  shot("testimonial-sent");
  const json posted = requestsTo("/api/post/insert_testimonial");
  ASSERT_EQ(posted.size(), 1u);
  EXPECT_EQ(posted[0].value("rating", ""), "5.0");
  EXPECT_EQ(posted[0].value("testimonial", ""), "The workshops are worth it");
  waitUntilGone(text("Successfully submitted!"));
  key("Escape");
  waitFor(ofType("Dashboard"));
  scrollHomeTo(text("All Categories"), 3);

  openTile("Workshops");
  waitFor(text("Exam Stress Masterclass"));
  shot("workshops");
  clickBelow("Exam Stress Masterclass", "View");
  click(text("Join Session"));
  EXPECT_TRUE(opened("/workshops/meeting/701")) << "the one-off workshop's meeting";
  key("Escape");
  clickBelow("Weekly Physics Problem Clinic", "View");
  waitFor(text("Kinematics in two dimensions"));
  shot("sessions");
  clickBelow("Kinematics in two dimensions", "Join Session");
  EXPECT_TRUE(opened("/workshops/meeting/7021")) << "the open session's meeting";
  key("Escape");
  waitFor(text("Exam Stress Masterclass"));
  key("Escape");
  waitFor(ofType("Dashboard"));

  openTile("Counselling");
  clickBelow("Board Exam Study Plan, one-to-one", "Buy");
  waitFor(text("Pay Online"));
  shot("counselling-payment");
}

}  // namespace
}  // namespace journeys
