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
  const std::set<fs::path> made{"clip_360.mp4", "clip_720.mp4", "voice_note.m4a", "answers"};
  for (const auto& entry : fs::directory_iterator(dir)) EXPECT_TRUE(made.contains(entry.path().filename())) << entry.path() << " left behind";
  fs::remove_all(dir);
}

}  // namespace
}  // namespace devserver
