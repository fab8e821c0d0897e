#include "devserver/sample_media.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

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
  for (const auto& entry : fs::directory_iterator(dir))
    EXPECT_TRUE(entry.path().filename() == "clip_360.mp4" || entry.path().filename() == "clip_720.mp4") << entry.path() << " left behind";
  fs::remove_all(dir);
}

}  // namespace
}  // namespace devserver
