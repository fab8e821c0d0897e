#include "devserver/sample_media.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

namespace devserver {
namespace {

namespace fs = std::filesystem;

// A media folder made beforehand (by hand, or left half-filled) still gets the clips it lacks;
// the clips it holds are left as they are.
TEST(SampleMediaTest, AFolderThatIsThereGetsEachMissingClip) {
  const fs::path dir = fs::temp_directory_path() / ("bf-sample-media-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  std::ofstream(dir / "clip_720.mp4") << "kept";

  makeSampleMedia(dir);

  ASSERT_TRUE(fs::exists(dir / "clip_360.mp4"));
  EXPECT_GT(fs::file_size(dir / "clip_360.mp4"), 10'000u);
  EXPECT_EQ(fs::file_size(dir / "clip_720.mp4"), 4u) << "a clip that is there is not made again";
  // The sample files only: nothing half-made is left behind.
  const std::set<fs::path> made{"clip_360.mp4",      "clip_720.mp4",        "voice_note.m4a",        "answers",
                                 "answers/q-5002.mp4", "audio",               "audio/newton_laws.m4a", "audio/organic_basics.m4a",
                                 "shorts",             "shorts/short_1.mp4",  "shorts/short_2.mp4",    "shorts/short_3.mp4"};
  for (const auto& entry : fs::recursive_directory_iterator(dir))
    EXPECT_TRUE(made.contains(fs::relative(entry.path(), dir))) << entry.path() << " left behind";
  fs::remove_all(dir);
}

}  // namespace
}  // namespace devserver
