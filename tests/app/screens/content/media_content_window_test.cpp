/*
 * Measures the timetable, audio and shorts screens in a laid-out window where rectangles, video
 * colours and media requests can be checked. Two servers take part: the base fixture's `server`
 * answers the app's requests, and `mediaHost` serves the short clips, so the headers it records
 * are those sent when a clip is fetched. Each test opens its page signed in, waits up to twenty
 * seconds for the content, and only then reads positions. The grabbed pictures are saved for
 * people to look at; no check reads them.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QWidget>

#include "app/models/config/configuration_model.h"
#include "app/screens/audio/audio.h"
#include "app/screens/live/live_upcoming_card.h"
#include "app/screens/video_shorts/video_shorts.h"
#include "app/screens/video_timetable/video_timetable.h"
#include "app/ui/buttons.h"
#include "devserver/sample_media.h"
#include "engine/widgets/widgets.h"
#include "tests/app/screens/video_player/stream_window_fixture.h"

namespace app {
namespace {

using namespace std::chrono_literals;
using engine::descendantOf;
using engine::find::byType;
using engine::find::text;

// The timetable, audio and shorts in the real (offscreen) window with the host's media
// plug-ins; the short clips come from a second sample back-end that serves the ffmpeg-made media.
class MediaContentWindowTest : public testing::StreamWindowFixture {
 protected:
  // The clips are made before the server that offers them starts, and both are ready before the
  // base fixture's own SetUp runs.
  void SetUp() override {
    devserver::makeSampleMedia(BF_MEDIA_DIR);
    mediaHost.start();
    StreamWindowFixture::SetUp();
  }
  // Runs in the reverse order of SetUp, so the media server is still there while the base fixture
  // shuts down.
  void TearDown() override {
    StreamWindowFixture::TearDown();
    mediaHost.stop();
  }
  // The configuration stored as the start-up leaves it (the player's Referer in it).
  void storeConfiguration() {
    // Both waits keep pumping the window until the result is ready, and `get` is called only after
    // that.
    auto configuration = NetworkHelper().getConfiguration();
    ASSERT_TRUE(driver->pumpUntil([&] { return configuration.isReady(); }));
    storage::LocalRepo().setConfiguration(configuration.get());
    // The shorts build no player without a stored configuration, so the write has to be settled
    // before their page is opened.
    auto settled = storage::LocalRepo::settle();
    ASSERT_TRUE(driver->pumpUntil([&] { return settled.isReady(); }));
  }
  // Empty while no player is built, which lets the tests poll it.
  std::string shownShort() {
    auto found = driver->all(byType<ShortsPlayer>());
    return found.empty() ? "" : static_cast<const ShortsPlayer&>(found.front()->view()).url;
  }
  // The same full address goes into the list reply and is compared with shownShort() later, so
  // both must be built here in the same way.
  std::string clip(const char* name) const { return mediaHost.rootUrl() + "media/shorts/" + name; }

  // Reads from the directory that SetUp fills with the sample clips.
  devserver::DevServer mediaHost{devserver::DevServerOptions{.mediaDir = BF_MEDIA_DIR}};
};

TEST_F(MediaContentWindowTest, TheTimetableStacksItsCardsInsideTheInsetList) {
  openSignedIn(std::make_shared<VideoTimetable>("Timetable", true));
  ASSERT_TRUE(driver->waitFor(text("Chemical Bonding: live now"), 20s)) << driver->dumpTree();
  const auto cards = byType<LiveUpcomingCard>();
  const QRect first = driver->rectOf(cards.first());
  ASSERT_FALSE(first.isEmpty());
  EXPECT_GE(first.left(), 10) << "the list is inset by 10";
  EXPECT_LE(first.right(), controller->width() - 10);
  EXPECT_TRUE(first.contains(driver->rectOf(text("Chemical Bonding: live now"))));
  const QRect second = driver->rectOf(cards.at(1));
  // QRect's bottom is the last row inside the rectangle, not the one after it. A card from row 60
  // with height 100 ends at 159, and a card touching it starts at 160, so cards without a gap pass
  // too.
  EXPECT_GE(second.top(), first.bottom()) << "one card under the other";
  driver->grab().save(BF_TEST_OUTPUT_DIR "/video_timetable.png");
}

TEST_F(MediaContentWindowTest, AnAudioCardShowsItsPictureAboveItsTitleAndAFullWidthPlay) {
  openSignedIn(std::make_shared<Audio>("Audio"));
  const auto title = text("Newton's Laws in 20 Minutes");
  ASSERT_TRUE(driver->waitFor(title, 20s)) << driver->dumpTree();
  const auto card = byType<AudioCard>().first();
  const QRect box = driver->rectOf(descendantOf(card, byType<engine::Container>()).first());  // the bordered box
  const QRect picture = driver->rectOf(descendantOf(card, byType<engine::Image>()).first());
  const QRect play = driver->rectOf(descendantOf(card, byType<PrimaryButton>()).first());
  EXPECT_EQ(picture.size(), QSize(50, 50));
  EXPECT_GT(driver->rectOf(title).top(), picture.bottom()) << "the title under the picture";
  EXPECT_GT(play.top(), driver->rectOf(title).bottom()) << "Play under the title";
  // The padding is 12 on each side: a box 380 wide should hold a button of 356, with 3 pixels
  // allowed for borders and rounding.
  EXPECT_NEAR(play.width(), box.width() - 2 * 12, 3) << "Play spans the card";
  driver->grab().save(BF_TEST_OUTPUT_DIR "/audio.png");
}

TEST_F(MediaContentWindowTest, AShortPlaysUprightWithTheReferAndTheNextFollowsWhenItEnds) {
  // A placeholder page comes first, because storing the configuration needs the running driver and
  // has to be done before the shorts page is built.
  openSignedIn(std::make_shared<engine::Text>("waiting"));
  storeConfiguration();
  const std::string list = R"({"status":200,"data":[{"id":"1","video_url":")" + clip("short_1.mp4") + R"("},{"id":"2","video_url":")" +
                           clip("short_2.mp4") + R"("}]})";
  server.faults().set("/api/get/shorts", devserver::Fault{.kind = devserver::FaultKind::GivenBody, .status = 200, .body = list});
  moveTo(driver->element(text("waiting")), videoShortsPage());
  // The widget alone is not enough: the video surface must exist and its colour share must pass
  // 0.3, so the measuring starts only once a picture is there.
  ASSERT_TRUE(driver->pumpUntil([&] { return videoSurface() && colourShare(videoRect()) > 0.3; }, 20s)) << driver->dumpTree();
  const QRect video = videoRect();
  EXPECT_LT(video.width(), video.height()) << "an upright 9:16 area";
  // 9/16 is 0.5625, so ratios from 0.5425 to 0.5825 pass, which leaves room for rounding to whole
  // pixels.
  EXPECT_NEAR(double(video.width()) / video.height(), 9.0 / 16.0, 0.02);
  driver->grab().save(BF_TEST_OUTPUT_DIR "/video_shorts.png");
  // The header is read at the receiving end, which shows that the stored value made its way
  // through the player into the actual request.
  const auto headers = mediaHost.requestHeadersTo("/media/shorts/short_1.mp4");
  ASSERT_FALSE(headers.empty());
  EXPECT_EQ(headers.front().at("Referer"), "https://player.brightfen.test") << "the configuration's player Referer";

  // Three seconds on, the clip ends and the pager turns to the next.
  ASSERT_TRUE(driver->pumpUntil([&] { return shownShort() == clip("short_2.mp4"); }, 20s)) << "the pager stayed on the first clip";
  // The page may turn before its clip is fetched, so the request for the second clip is awaited
  // separately.
  EXPECT_TRUE(driver->pumpUntil([&] { return !mediaHost.requestHeadersTo("/media/shorts/short_2.mp4").empty(); }, 20s));
}

}  // namespace
}  // namespace app
