// A lecture downloaded from the player: its progress on the Downloads page, the file on disk
// (the clip the back-end serves, byte for byte), played from the Downloads page with the
// back-end stopped, then deleted.
#include <fstream>
#include <iterator>

#include "tests/journeys/course_journey.h"

namespace journeys {
namespace {

namespace fs = std::filesystem;

using DownloadJourney = CourseJourney;

// The card shows the file's name: the lecture's title with what a file name cannot safely hold made blank.
constexpr const char* kSaved = "Mole Concept  lecture";

// The finished video files under the program's data folder.
std::vector<fs::path> videoFilesUnder(const fs::path& dir) {
  std::vector<fs::path> found;
  std::error_code error;
  for (auto it = fs::recursive_directory_iterator(dir, error); !error && it != fs::recursive_directory_iterator(); it.increment(error))
    if (it->is_regular_file() && it->path().extension() == ".mp4") found.push_back(it->path());
  return found;
}

bool sameBytes(const fs::path& a, const fs::path& b) {
  std::ifstream x(a, std::ios::binary), y(b, std::ios::binary);
  return std::equal(std::istreambuf_iterator<char>(x), {}, std::istreambuf_iterator<char>(y), {});
}

TEST_F(DownloadJourney, DownloadFromThePlayerPlayOfflineAndDelete) {
  openCourse();
  openLecture();
  openSidePanel();
  reveal(text("Download Video"));
  click(text("Download Video"));
  settle();
  shot("download-asked");

  // A started download closes the player for the Downloads page, which shows it coming in, then done.
  if (!appears(ofType("DownloadsContentScreen"), kLimitMs)) fail("the download did not start");
  if (!appears(text(kSaved), kLimitMs)) fail("the download is not on the Downloads page");
  shot("downloads");
  waitFor(text("Downloaded"), 60'000);
  shot("downloaded");

  const auto files = videoFilesUnder(dataHome());
  ASSERT_EQ(files.size(), 1u) << "one finished video file";
  const fs::path clips = fs::path(BF_JOURNEY_OUTPUT) / "cache" / "media";
  EXPECT_TRUE(sameBytes(files.front(), clips / "clip_360.mp4") || sameBytes(files.front(), clips / "clip_720.mp4"))
      << files.front() << " is not the clip the back-end serves";

  // Offline: it plays from the file, in the downloaded-video player (an .mp4 is not the native view's).
  stopDevserver();
  click(text(kSaved));
  const Shown video = waitFor(ofType("VideoPlayer"));
  waitForPictureChange(video.screen, "the downloaded lecture");
  shot("playing-offline");
  key("Escape");
  // The page slides back in under the closing player: a click before it is at rest is the player's.
  waitUntilGone(ofType("VideoPlayer"));
  settle();

  // Deleted: gone from the page and from the disk.
  // The bin beside the title.
  const Shown title = waitFor(text(kSaved));
  std::optional<Shown> bin;
  for (const auto& button : findAll(ofType("IconButton")))
    if (button.screen.left() > title.screen.left() && button.screen.top() <= title.centre().y() && button.screen.bottom() >= title.centre().y())
      bin = button;
  if (!bin) fail("no delete button beside the download");
  clickOn(*bin);
  click(text("Delete"));
  waitUntilGone(text(kSaved));
  shot("deleted");
  EXPECT_TRUE(videoFilesUnder(dataHome()).empty()) << "the file is still on disk";
}

}  // namespace
}  // namespace journeys
