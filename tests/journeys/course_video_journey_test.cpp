// A classic course: course -> subject -> topic -> the video lecture. The picture moves and the
// clock advances; pause, the ten-second jumps, the seek bar; closed at about 9 s it reopens there;
// marked as complete.
#include "tests/journeys/course_journey.h"

namespace journeys {
namespace {

using CourseVideoJourney = CourseJourney;

TEST_F(CourseVideoJourney, PlayPauseSeekResumeAndMarkAsComplete) {
  openCourse();
  Shown video = openLecture();
  waitForPictureChange(video.screen, "the lecture's picture");
  const int early = waitForClock(video, [](int s) { return s >= 1; }, "a second or more");
  waitForClock(video, [&](int s) { return s > early; }, "a later time");
  shot("playing");

  // The watermark carries the student's number.
  const auto watermark = appears(native("watermarkLabel"), kLimitMs);
  EXPECT_TRUE(watermark && watermark->text.find("9876543210") != std::string::npos)
      << "the watermark shows \"" << (watermark ? watermark->text : std::string("(nothing)")) << "\"";

  // Pause: the picture and the clock stand still; play again.
  click(native("playButton"));
  if (!pollUntil([&] { return waitFor(native("playButton")).text == "Play"; })) fail("the player did not pause");
  // A frame on its way when the pause came is still drawn.
  waitForPictureAtRest(video.screen, 0.05, "the paused lecture");
  const int paused = waitForClock(video, [](int) { return true; }, "a time");
  const QImage still = screen(video.screen);
  EXPECT_FALSE(pollUntil([&] { return changedFraction(still, screen(video.screen)) > 0.05; }, 3'000)) << "the picture moved while paused";
  EXPECT_EQ(clock(video).value_or(-1), paused) << "the clock moved while paused";
  shot("paused");
  click(native("playButton"));

  // Ten seconds on, ten back.
  const int before = waitForClock(video, [](int) { return true; }, "a time");
  click(native("forwardButton"));
  waitForClock(video, [&](int s) { return s >= before + 9; }, "ten seconds on");
  const int ahead = *clock(video);
  click(native("backwardButton"));
  waitForClock(video, [&](int s) { return s <= ahead - 8; }, "ten seconds back");

  // The seek bar: a click a third of the way along goes to a third of the clip.
  const auto bar = appears(nativeOfClass("QSlider"), kLimitMs);
  if (!bar) fail("the player has no seek bar");
  clickAt(QPoint(bar->screen.left() + bar->screen.width() / 3, bar->screen.center().y()));
  waitForClock(video, [](int s) { return s >= 8 && s <= 13; }, "a third of the clip");
  shot("seeked");

  // Closed at about 9 s, reopened: it goes on from there.
  click(native("backwardButton"));
  waitForClock(video, [](int s) { return s >= 9 && s <= 11; }, "about 9 s");
  key("Escape");
  waitFor(text(kLecture));
  settle();
  video = openLecture();
  waitForClock(video, [](int s) { return s >= 8; }, "the time it was closed at (it started from the beginning)");
  shot("resumed");

  // Marked as complete: the button says so, and the back-end has it.
  openSidePanel();
  reveal(text("Mark as complete"));
  click(text("Mark as complete"));
  waitFor(text("Mark as incomplete"));
  shot("completed");
  EXPECT_FALSE(requestsTo("/api/post/toggleMarkAsComplete").empty()) << "no completion reached the back-end";
}

}  // namespace
}  // namespace journeys
