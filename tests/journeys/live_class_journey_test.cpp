// A live class: a chat message typed and sent appears on screen and in the back-end's realtime
// tree; a vote in the poll counts; a webinar closes on its page's word. (This edition's live
// class has no raised hand: its control shows nothing.)
#include <algorithm>
#include <cstdlib>

#include "tests/journeys/course_journey.h"

namespace journeys {
namespace {

constexpr const char* kLiveClass = "Chemical Bonding: live now";
constexpr const char* kMessage = "Is the mole a unit of amount";

using LiveClassJourney = CourseJourney;

TEST_F(LiveClassJourney, ChatAndVote) {
  openCourse();
  backToSubjects();
  click(text("Live"));
  waitFor(text(kLiveClass));
  click(text("Watch "));
  waitFor(text("Live Chat"));
  shot("live-class");

  // The chat field takes the typing.
  const Shown field = waitFor(ofType("TextField"));
  clickOn(field);
  if (!appears(text("Send"), 5'000)) fail("clicking \"Type your doubts here\" gave no field to type in");
  // The sheet's field takes the keyboard a moment after it rises (its caret shows); a student types then.
  const bool ready = pollUntil([&] {
    const auto fields = findAll(ofType("TextField"));
    return std::any_of(fields.begin(), fields.end(), [&](const Shown& f) { return f.keyboard && f.screen != field.screen; });
  }, 5'000);
  if (!ready) fail("the typing sheet's field never took the keyboard");
  type(kMessage);
  if (!appears(text(kMessage), 5'000)) fail("the typed message does not show in the chat field (the keyboard went elsewhere)");
  shot("typed");
  // The sheet's Send (the panel's own, under the sheet's shade, does nothing).
  const auto sends = findAll(text("Send"));
  const auto send = std::find_if(sends.begin(), sends.end(), [](const Shown& s) { return s.reachable; });
  if (send == sends.end()) fail("the typing sheet has no Send to click");
  clickOn(*send);
  if (!pollUntil([&] { return findAll(text("Send")).size() == 1; })) fail("the typing sheet stayed after Send");
  waitFor(text(kMessage));
  shot("sent");
  EXPECT_TRUE(pollUntil([&] { return realtimeValue("/youtubedata").dump().find(kMessage) != std::string::npos; }))
      << "the message is not in the back-end's chat";

  // The poll shows over the video in full screen (the page's tap shows its button): a vote for
  // an answer counts in the back-end.
  click(withKey("live-page-tap"));
  click(icon("Full screen"));
  if (!appears(text("four times"), kLimitMs)) fail("no poll is shown");
  const json before = realtimeValue("/data");
  // The page may still be taking the full screen's size: the answer is clicked where it is drawn
  // once the window has settled.
  settle(2'000);
  const Shown option = waitFor(text("four times"));
  if (!option.reachable) fail("the poll's answer is drawn under something that takes its click");
  clickOn(option);
  EXPECT_TRUE(pollUntil([&] { return realtimeValue("/data") != before; })) << "the vote did not reach the back-end";
  shot("voted");
}

// The webinar class of the same list: its player page (the sample service's) is shown, and the
// page's own "Remove me" ends the webinar for the student with the app's message.
TEST_F(LiveClassJourney, AWebinarEndsWhenItsPageRemovesTheStudent) {
  openCourse();
  backToSubjects();
  click(text("Live"));
  const Shown title = reveal(text("Career guidance webinar: live now"));
  // The card's own "Watch ": the first below its title.
  std::optional<Shown> watch;
  for (const Shown& found : findAll(text("Watch ")))
    if (found.screen.top() >= title.screen.bottom() && (!watch || found.screen.top() < watch->screen.top())) watch = found;
  if (!watch) fail("the webinar's card has no Watch button");
  clickOn(*watch);
  waitFor(ofType("WebView"));
  // The page's dark header shows once the page is drawn where it stays and the cover has gone.
  Shown page;
  const bool drawn = pollUntil([&] {
    const auto views = findAll(ofType("WebView"));
    if (views.size() != 1) return false;
    page = views.front();
    const QRect header(page.screen.left(), page.screen.top(), page.screen.width(), page.screen.height() / 10);
    const QColor c = screen(header).pixelColor(header.width() / 2, header.height() / 2);
    return std::abs(c.red() - 0x10) < 12 && std::abs(c.green() - 0x20) < 12 && std::abs(c.blue() - 0x30) < 12;
  });
  if (!drawn) fail("the webinar page was never drawn");
  shot("webinar");
  EXPECT_TRUE(pollUntil([&] { return !requestsTo("/live/webinar.html").empty(); })) << "the player page was not asked for";
  // "Remove me" lies at three quarters of the page's height.
  const QPoint removeMe(page.screen.center().x(), page.screen.top() + page.screen.height() * 76 / 100);
  clickAt(removeMe);
  // A click the page took while still settling is lost, as for a student, who clicks again.
  for (int again = 0; again < 2 && !appears(text("You have been removed from the webinar."), 5'000); ++again) clickAt(removeMe);
  waitFor(text("You have been removed from the webinar."));
  waitUntilGone(ofType("WebView"));
  waitFor(text("Career guidance webinar: live now"));
  shot("webinar-closed");
}

}  // namespace
}  // namespace journeys
