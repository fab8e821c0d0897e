// The hosted-page player: full screen fills the screen with the video; Escape leaves full screen
// and stays on the player.
#include <cstdlib>

#include "tests/journeys/course_journey.h"

namespace journeys {
namespace {

constexpr const char* kHostedLecture = "Alkanes: hosted lecture";
// The lesson's own title, which the player shows under its video.
constexpr const char* kPlayerTitle = "Hosted page lesson";

using HostedPlayerJourney = CourseJourney;

TEST_F(HostedPlayerJourney, FullScreenFillsTheScreenAndEscapeStaysOnThePlayer) {
  signIn();
  openCourseFromHome();
  backToSubjects();
  waitFor(text("Organic Chemistry"));
  openTopic("Organic Chemistry", "Hydrocarbons");
  click(text(kHostedLecture));
  const Shown page = waitFor(withKey("hosted-player-page"));
  waitForPictureChange(page.screen, "the hosted lesson's picture");
  shot("hosted-player");

  click(icon("Full screen"));
  const QRect screenRect(0, 0, XDisplay::kWidth, XDisplay::kHeight);
  // The video's 16:9 page spans the screen's width, centred on black.
  const bool fills = pollUntil([&] {
    const auto now = findAll(withKey("hosted-player-page"));
    if (now.empty()) return false;
    const QRect shown = now.front().screen.intersected(screenRect);
    return shown.width() == screenRect.width() && std::abs(shown.height() - screenRect.width() * 9 / 16) <= 2 &&
           std::abs(shown.center().y() - screenRect.center().y()) <= 2;
  });
  shot("full-screen");
  if (!fills) {
    const auto now = findAll(withKey("hosted-player-page"));
    const QRect r = now.empty() ? QRect() : now.front().screen;
    fail("in full screen the video covers " + std::to_string(r.width()) + "x" + std::to_string(r.height()) + " of the 1280x800 screen");
  }
  waitForPictureChange(screenRect, "the full-screen picture");

  key("Escape");
  const bool left = pollUntil([&] {
    const auto now = findAll(withKey("hosted-player-page"));
    return !now.empty() && now.front().screen.width() < 0.95 * screenRect.width() && !findAll(text(kPlayerTitle)).empty();
  });
  shot("after-escape");
  if (!left) fail("Escape did not leave full screen for the player (on top: " + routes().back().value("page", "") + ")");
  EXPECT_FALSE(findAll(ofType("QuorvelRecordedPlayer")).empty()) << "Escape left the player";
}

}  // namespace
}  // namespace journeys
