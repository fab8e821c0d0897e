/*
 * Tests sound recording from the app's AudioRecorder through the plug-in down to an .m4a file. A
 * test pushes a known length of tone into ToneSource by hand, so the expected durations follow
 * from what was delivered and not from the clock. Commands answer with futures, and settle() runs
 * the fake loop until they end. Finished files are read back by the separate ffprobe program,
 * which has to be on the machine's path.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <mutex>

#include "engine/codec/platform_view_registry.h"
#include "engine/codec/standard_method_codec.h"
#include "engine/core/fake_event_loop.h"
#include "engine/media/audio_recorder.h"
#include "engine/qt/plugin_registrar.h"
#include "host/media/capture_source.h"
#include "host/media/hosted_recorder.h"
#include "host/media/media_settings.h"
#include "tests/host/media/media_test_support.h"

namespace host::media::testing {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using engine::media::AudioRecorder;
using engine::media::RecordConfig;
using engine::media::RecordResult;

// A microphone hearing a 440 Hz tone at half scale, as much of it as the test delivers (CI has
// no input device). Delivery runs on the test's thread, as a device's own thread would.
class ToneSource final : public CaptureSource {
 public:
  // Answers with the wanted format itself, so the chunks have the rate and channel count that were
  // asked for. The failure callback is dropped, as this source reports none.
  player::AudioFormat start(const player::AudioFormat& wanted, Sink sink, Failure) override {
    std::lock_guard lock(mutex_);
    format_ = wanted;
    sink_ = std::move(sink);
    return wanted;
  }
  // Ignored, so deliver() hands over sound during a pause as well; leaving it out is then up to
  // the recorder, which is what the pause test checks.
  void setPaused(bool) override {}
  void stop() override {
    // Shares the lock with deliver(): once stop() returns no chunk is under way, and later
    // deliveries find no sink and do nothing.
    std::lock_guard lock(mutex_);
    sink_ = {};
  }
  void deliver(double seconds) {
    std::lock_guard lock(mutex_);
    if (!sink_) return;
    std::vector<float> chunk;
    // Half a second at 44100 Hz is 22050 frames: 21 chunks of 1024 and a last one of 546.
    const auto frames = static_cast<std::int64_t>(std::llround(seconds * format_.sampleRate));
    for (std::int64_t done = 0; done < frames; done += 1024) {
      chunk.clear();
      // phase_ counts frames across chunks and calls, so the sine runs on without a jump where one
      // chunk meets the next.
      for (std::int64_t i = done; i < std::min(frames, done + 1024); ++i, ++phase_) {
        const float sample = 0.5f * static_cast<float>(std::sin(2 * M_PI * 440 * static_cast<double>(phase_) / format_.sampleRate));
        // One copy of the sample for each channel, interleaved.
        chunk.insert(chunk.end(), static_cast<std::size_t>(format_.channels), sample);
      }
      // Called with the mutex held, and the mutex is not recursive: the sink must not call
      // start(), stop() or deliver() on this thread.
      sink_(chunk);
    }
  }

 private:
  std::mutex mutex_;
  player::AudioFormat format_{};
  Sink sink_;
  std::int64_t phase_ = 0;
};

// What the FFmpeg probe reads of a file: "codec duration".
std::string probe(const fs::path& file) {
  const std::string command = "ffprobe -v error -show_entries stream=codec_name:format=duration -of csv=p=0 '" + file.string() + "'";
  std::string out;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[256];
    while (fgets(buffer, sizeof buffer, pipe)) out += buffer;
    pclose(pipe);
  }
  return out;
}

double probedDuration(const fs::path& file) {
  // The codec stands on the first line and the duration on the second: "aac" followed by "2.0"
  // gives 2.0. Without a newline, as when ffprobe prints nothing, the result is -1, which fails
  // the duration checks.
  const std::string out = probe(file);
  const auto newline = out.find('\n');
  return newline == std::string::npos ? -1 : std::atof(out.c_str() + newline + 1);
}

class RecorderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    mediaTestApp();
    dir_ = fs::temp_directory_path() / ("recorder-test-" + std::to_string(::getpid()));
    fs::create_directories(dir_);
    AudioRecorderPlugin::registerWith(registrar_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  void useToneSource() {
    mediaSettings().captureSource = [this] {
      auto source = std::make_unique<ToneSource>();
      // Ownership passes to the caller; source_ only borrows the newest source. It is null until
      // the plug-in asks for one, so a test calls deliver() after start() has settled.
      source_ = source.get();
      return source;
    };
  }
  template <class T>
  std::shared_ptr<Outcome<T>> settle(engine::Future<T> future) {
    auto outcome = watch(std::move(future));
    // On a timeout this marks the test as failed but still returns the outcome, with done false
    // and neither error nor value set.
    EXPECT_TRUE(loop_.runUntil([&] { return outcome->done; }, std::chrono::seconds(20)));
    return outcome;
  }

  engine::FakeEventLoop loop_;
  engine::MessengerPair messengers_;
  engine::PlatformViewRegistry views_;
  engine::RegistrationLog log_;
  // Built from the members declared above it, so they have to stay in front of it.
  engine::PluginRegistrar registrar_{"AudioRecorderPlugin", messengers_.host(), views_, log_};
  std::shared_ptr<AudioRecorder> recorder_ = AudioRecorder::create(&messengers_.app());
  ToneSource* source_ = nullptr;
  fs::path dir_;
};

TEST_F(RecorderTest, WritesAnM4aFileTheProbeReadsWithItsDuration) {
  useToneSource();
  const fs::path file = dir_ / "voice.m4a";
  ASSERT_FALSE(settle(recorder_->start({}, file.string()))->error);
  EXPECT_EQ(recorder_->state(), engine::media::RecordState::record);
  source_->deliver(1.0);
  // Paused, what the microphone hears is left out.
  ASSERT_FALSE(settle(recorder_->pause())->error);
  source_->deliver(1.0);
  ASSERT_FALSE(settle(recorder_->resume())->error);
  source_->deliver(1.0);
  auto level = settle(recorder_->getAmplitude());
  ASSERT_TRUE(level->value);
  // Half scale is 20 * log10(0.5), about -6.02 dB.
  EXPECT_NEAR(level->value->current, 20 * std::log10(0.5), 0.5);
  EXPECT_NEAR(level->value->max, 20 * std::log10(0.5), 0.5);

  auto stopped = settle(recorder_->stop());
  // The outer optional says that the future ended with a value, the inner one whether there was a
  // recording to stop. The second stop() below has the outer but not the inner.
  ASSERT_TRUE(stopped->value && *stopped->value) << errorText(stopped->error);
  EXPECT_EQ(**stopped->value, (RecordResult{file.string(), 2s}));
  EXPECT_EQ(recorder_->state(), engine::media::RecordState::stop);
  // Four characters, so that the line break is compared too and a longer codec name starting with
  // "aac" does not pass.
  EXPECT_EQ(probe(file).substr(0, 4), "aac\n") << probe(file);
  EXPECT_NEAR(probedDuration(file), 2.0, 0.03) << probe(file);
  // Nothing is recording any more.
  auto again = settle(recorder_->stop());
  ASSERT_TRUE(again->value);
  EXPECT_FALSE(*again->value);
}

TEST_F(RecorderTest, StopsByItselfAtTheMaximumDuration) {
  useToneSource();
  std::optional<RecordResult> reached;
  auto events = recorder_->onMaxDurationReached().listen([&](const RecordResult& result) { reached = result; });
  const fs::path file = dir_ / "limited.m4a";
  ASSERT_FALSE(settle(recorder_->start({.maxDuration = 1500ms}, file.string()))->error);
  // Twice the limit in one delivery, so the recorder has to cut within what it is given; the file
  // must hold 1.5 s, not 3.
  source_->deliver(3.0);
  ASSERT_TRUE(loop_.runUntil([&] { return reached.has_value(); }, std::chrono::seconds(20)));
  EXPECT_EQ(*reached, (RecordResult{file.string(), 1500ms}));
  EXPECT_NEAR(probedDuration(file), 1.5, 0.03) << probe(file);
}

TEST_F(RecorderTest, CancellingLeavesNoFile) {
  useToneSource();
  const fs::path file = dir_ / "cancelled.m4a";
  ASSERT_FALSE(settle(recorder_->start({}, file.string()))->error);
  source_->deliver(0.5);
  ASSERT_FALSE(settle(recorder_->cancel())->error);
  EXPECT_FALSE(fs::exists(file));
}

TEST_F(RecorderTest, WithoutAMicrophoneItSaysSoAndMakesNoFile) {
  // The real capture through Qt: this process has no sound server, so no input device.
  mediaSettings().captureSource = [] { return makeQtCaptureSource(); };
  const fs::path file = dir_ / "none.m4a";
  auto started = settle(recorder_->start({}, file.string()));
  ASSERT_TRUE(started->error);
  try {
    // An exception of another type is not caught below and fails the test, so the type is checked
    // along with the text.
    std::rethrow_exception(started->error);
  } catch (const engine::PlatformException& e) {
    EXPECT_EQ(e.message(), std::optional<std::string>(kNoMicrophoneText));
  }
  EXPECT_FALSE(fs::exists(file));
  EXPECT_EQ(recorder_->state(), engine::media::RecordState::stop);
}

}  // namespace
}  // namespace host::media::testing
