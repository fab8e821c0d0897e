// A student's listening and watching outside the courses: the Live Classes page lists the bought
// course's live and upcoming classes; the Audio tile lists the audio classes and one plays in the
// recorded player, without its completion toggle.
#include "tests/journeys/home_strip.h"

namespace journeys {
namespace {

class MediaContentJourney : public HomeStripJourney {
 protected:
  void backHome() {
    for (int step = 0; step < 4 && !appears(ofType("Dashboard"), 2'000); ++step) key("Escape");
    if (!appears(ofType("Dashboard"), kLimitMs)) fail("Escape did not lead back to the home");
    settle();
  }
};

TEST_F(MediaContentJourney, AStudentSeesTheTimetableAndPlaysAnAudioClass) {
  signIn();
  waitFor(ofType("Dashboard"));
  ASSERT_TRUE(pollUntil([&] { return !tileTitles().empty(); })) << "the sample home shows no tiles";

  click(text("Live Classes"));
  waitFor(text("Chemical Bonding: live now"));
  waitFor(text("Periodic Table revision"));
  shot("live-classes");
  const json asked = requestsTo("/api/get/purchasedlivecourseclassbytypev2");
  ASSERT_FALSE(asked.empty()) << "the timetable was not asked for";
  EXPECT_EQ(asked.back().value("userid", ""), "101");
  EXPECT_EQ(asked.back().value("type", ""), "1");
  EXPECT_EQ(asked.back().value("include_free_classes", ""), "0");
  // The live class's card offers to watch it, the upcoming one's does not.
  EXPECT_FALSE(findAll(containing("Watch")).empty()) << "no live card";

  click(text("Home"));
  waitFor(ofType("Dashboard"));
  settle();
  openTile("Audio");
  waitFor(text("Newton's Laws in 20 Minutes"));
  shot("audio");
  EXPECT_FALSE(requestsTo("/api/get/audio_class").empty());
  click(text("Play"));
  waitFor(ofType("RecordedVideoPlayer"));
  EXPECT_TRUE(pollUntil([&] { return !requestsTo("/media/audio/newton_laws.m4a").empty(); })) << "the deciphered address was not fetched";
  waitFor(text("Newton's Laws in 20 Minutes"));
  shot("audio-playing");
  EXPECT_TRUE(findAll(ofType("MarkAsCompleteButton")).empty()) << "an audio class has no completion toggle";
  backHome();
}

}  // namespace
}  // namespace journeys
