// The pictures the player converts for a view that paints RGBA: the sink may keep them without
// copying, so each must stay as it was while the player goes on, and be the picture ffmpeg
// makes of the same frame.
#include <fmt/core.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>

#include "tests/host/player/player_harness.h"

namespace host::player::testing {
namespace {

namespace fs = std::filesystem;

// One RGBA picture with its pixels copied out as it arrived, and the player's own buffer kept.
struct Kept {
  VideoFrame frame;
  std::vector<std::uint8_t> pixels;  // rows without their padding
};

std::vector<std::uint8_t> pixelsOf(const VideoFrame& frame) {
  const std::size_t row = static_cast<std::size_t>(frame.width) * 4;
  std::vector<std::uint8_t> out(row * frame.height);
  for (int y = 0; y < frame.height; ++y) {
    std::memcpy(out.data() + row * y, frame.planes[0].data + static_cast<std::ptrdiff_t>(frame.planes[0].stride) * y, row);
  }
  return out;
}

// Keeps every picture, as a view keeps the one it paints, only longer.
class KeepingSink final : public VideoSink {
 public:
  PixelLayout preferredLayout() const override { return PixelLayout::rgba; }
  void present(const VideoFrame& frame) override {
    std::lock_guard lock(mutex_);
    kept_.push_back({frame, pixelsOf(frame)});
  }
  std::vector<Kept> kept() const {
    std::lock_guard lock(mutex_);
    return kept_;
  }

 private:
  mutable std::mutex mutex_;
  std::vector<Kept> kept_;
};

class RgbaPictureTest : public PlayerHarness {
 protected:
  Player& makeRgbaPlayer() {
    player_ = std::make_unique<Player>(fastOptions(), postTo(loop_), PlayerOutputs{.video = rgba_, .audio = audio_});
    return *player_;
  }
  std::shared_ptr<KeepingSink> rgba_ = std::make_shared<KeepingSink>();
};

TEST_F(RgbaPictureTest, KeptPicturesStayAsTheyArrivedWhileThePlayerGoesOnAndAfterItGoes) {
  Player& player = makeRgbaPlayer();
  player.setResource(resourceFor(media_->mp4().string()), 0, true);
  ASSERT_TRUE(waitForState(PlaybackState::finished)) << player.errorMessage();
  player_.reset();

  const std::vector<Kept> kept = rgba_->kept();
  ASSERT_EQ(kept.size(), static_cast<std::size_t>(TestMedia::kFrames));
  for (std::size_t i = 0; i < kept.size(); ++i) {
    const VideoFrame& frame = kept[i].frame;
    ASSERT_TRUE(frame.keep) << "frame " << i;
    EXPECT_EQ(frame.layout, PixelLayout::rgba);
    EXPECT_EQ(pixelsOf(frame), kept[i].pixels) << "frame " << i << " was overwritten";
    // The pattern moves, so a picture written over by a later one could not pass for itself.
    if (i > 0) {
      EXPECT_NE(kept[i].pixels, kept[i - 1].pixels) << "frame " << i;
    }
  }
}

// A size whose rows do not fill the buffer's row alignment, so that rows start past padding.
TEST_F(RgbaPictureTest, APictureOfAnOddSizeIsFfmpegsOwnConversionOfTheFrame) {
  const fs::path dir = fs::temp_directory_path() / fmt::format("bf-rgba-picture-{}", ::getpid());
  fs::create_directories(dir);
  const fs::path clip = dir / "odd.mp4", reference = dir / "first.rgba";
  const std::string make = fmt::format(
      "ffmpeg -v error -y -f lavfi -i testsrc=size=202x130:rate=25:duration=1 -c:v libx264 -preset ultrafast "
      "-pix_fmt yuv420p '{0}' && ffmpeg -v error -y -i '{0}' -frames:v 1 -pix_fmt rgba -f rawvideo '{1}'",
      clip.string(), reference.string());
  ASSERT_EQ(std::system(make.c_str()), 0);
  std::ifstream in(reference, std::ios::binary);
  const std::vector<std::uint8_t> expected{std::istreambuf_iterator<char>(in), {}};

  Player& player = makeRgbaPlayer();
  player.setResource(resourceFor(clip.string()), 0, true);
  ASSERT_TRUE(waitForState(PlaybackState::finished)) << player.errorMessage();
  fs::remove_all(dir);

  const std::vector<Kept> kept = rgba_->kept();
  ASSERT_FALSE(kept.empty());
  const VideoFrame& first = kept.front().frame;
  EXPECT_EQ(first.width, 202);
  EXPECT_EQ(first.height, 130);
  EXPECT_GE(first.planes[0].stride, 202 * 4);
  ASSERT_EQ(kept.front().pixels.size(), expected.size());
  int worst = 0;
  for (std::size_t i = 0; i < expected.size(); ++i) worst = std::max(worst, std::abs(kept.front().pixels[i] - expected[i]));
  EXPECT_LE(worst, 2);
}

}  // namespace
}  // namespace host::player::testing
