#include "host/player/qt_audio_device.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QCoreApplication>
#include <QIODevice>
#include <QMediaDevices>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstring>
#include <mutex>
#include <utility>
#include <vector>

namespace host::player {

namespace {

using Steady = std::chrono::steady_clock;

// The device reports what it played in steps; between two reports the count is carried on by
// the system timer, and a count that has not moved for this long means the device stalled.
constexpr auto kStall = std::chrono::milliseconds(300);
constexpr int kRefreshMs = 10;

// Players open their devices on their own threads; Qt's device list is not made for several
// threads asking at once.
std::mutex& openingMutex() {
  static std::mutex mutex;
  return mutex;
}

// The QIODevice Qt's sink reads from: every read is a pull from the feed.
class FeedDevice final : public QIODevice {
 public:
  FeedDevice(AudioFeed& feed, int channels, QObject* parent) : QIODevice(parent), feed_(feed), channels_(channels) {}
  bool isSequential() const override { return true; }

 protected:
  qint64 readData(char* data, qint64 maxSize) override {
    const auto frames = static_cast<std::size_t>(maxSize) / (sizeof(float) * static_cast<std::size_t>(channels_));
    scratch_.resize(frames * static_cast<std::size_t>(channels_));
    // Always a full read, silence where the item has no sound ready: once a read comes back
    // short, Qt's pull mode stops asking for good.
    feed_.pull(scratch_);
    const std::size_t bytes = scratch_.size() * sizeof(float);
    std::memcpy(data, scratch_.data(), bytes);
    return static_cast<qint64>(bytes);
  }
  qint64 writeData(const char*, qint64) override { return -1; }

 private:
  AudioFeed& feed_;
  int channels_;
  std::vector<float> scratch_;
};

class QtAudioDevice final : public AudioDevice {
 public:
  ~QtAudioDevice() override { stop(); }

  std::optional<AudioFormat> start(const AudioFormat& wanted, AudioFeed& feed) override {
    stop();
    if (!QCoreApplication::instance()) return std::nullopt;
    thread_ = std::make_unique<QThread>();
    thread_->setObjectName("player-audio");
    thread_->start();
    context_ = std::make_unique<QObject>();
    context_->moveToThread(thread_.get());
    std::optional<AudioFormat> format;
    onAudioThread([&] { format = open(wanted, feed); });
    if (!format) stop();
    return format;
  }

  void setPaused(bool paused) override {
    if (!thread_) return;
    onAudioThread([&] {
      if (!sink_) return;
      if (paused) {
        sink_->suspend();
      } else {
        sink_->resume();
      }
      std::lock_guard lock(clockMutex_);
      paused_ = paused;
      restartCountLocked(sink_->processedUSecs());
    });
  }

  void discard() override {
    if (!thread_) return;
    // A fresh stream rather than a reset of the old one: after a reset Qt's stream may stall.
    onAudioThread([&] {
      closeSink();
      if (!openSink()) return feed_->deviceFailed();
      std::lock_guard lock(clockMutex_);
      if (paused_) sink_->suspend();
      restartCountLocked(0);
    });
  }

  void stop() override {
    if (!thread_) return;
    onAudioThread([&] {
      closeSink();
      delete refresh_;
      refresh_ = nullptr;
      delete io_;
      io_ = nullptr;
    });
    thread_->quit();
    thread_->wait();
    context_.reset();
    thread_.reset();
    std::lock_guard lock(clockMutex_);
    paused_ = false;
    restartCountLocked(0);
  }

  double bufferSeconds() const override { return bufferSeconds_; }

  std::optional<double> playedSeconds() const override {
    std::lock_guard lock(clockMutex_);
    if (countedUs_ <= 0) return std::nullopt;
    double played = static_cast<double>(countedUs_) / 1e6;
    if (paused_) return played;
    const auto since = Steady::now() - countedAt_;
    if (since > kStall) return std::nullopt;
    return played + std::chrono::duration<double>(since).count();
  }

 private:
  template <class F>
  void onAudioThread(F&& task) {
    QMetaObject::invokeMethod(context_.get(), std::forward<F>(task), Qt::BlockingQueuedConnection);
  }

  // Runs on the audio thread.
  std::optional<AudioFormat> open(const AudioFormat& wanted, AudioFeed& feed) {
    std::lock_guard opening(openingMutex());
    device_ = QMediaDevices::defaultAudioOutput();
    if (device_.isNull()) return std::nullopt;
    format_.setSampleFormat(QAudioFormat::Float);
    format_.setSampleRate(wanted.sampleRate);
    format_.setChannelCount(wanted.channels);
    if (!device_.isFormatSupported(format_)) {
      // The player resamples to whatever the device plays natively.
      format_.setSampleRate(device_.preferredFormat().sampleRate());
      format_.setChannelCount(std::clamp(device_.preferredFormat().channelCount(), 1, 2));
      if (!device_.isFormatSupported(format_)) return std::nullopt;
    }
    feed_ = &feed;
    io_ = new FeedDevice(feed, format_.channelCount(), nullptr);
    io_->open(QIODevice::ReadOnly);
    if (!openSink()) {
      delete io_;
      io_ = nullptr;
      return std::nullopt;
    }
    bufferSeconds_ = static_cast<double>(format_.durationForBytes(static_cast<qint32>(sink_->bufferSize()))) / 1e6;
    refresh_ = new QTimer();
    QObject::connect(refresh_, &QTimer::timeout, context_.get(), [this] { refreshCount(); });
    refresh_->start(kRefreshMs);
    return AudioFormat{.sampleRate = format_.sampleRate(), .channels = format_.channelCount()};
  }

  // Runs on the audio thread: a new stream on the device, pulling from the feed.
  bool openSink() {
    sink_ = new QAudioSink(device_, format_);
    QAudioSink* sink = sink_;
    QObject::connect(sink, &QAudioSink::stateChanged, context_.get(), [this, sink](QAudio::State state) {
      // Our own stops are no failure; the device going away is.
      if (sink == sink_ && state == QAudio::StoppedState && sink->error() != QAudio::NoError) feed_->deviceFailed();
    });
    sink_->start(io_);
    if (sink_->state() != QAudio::StoppedState && sink_->error() != QAudio::OpenError) return true;
    closeSink();
    return false;
  }

  void closeSink() {
    QAudioSink* sink = std::exchange(sink_, nullptr);
    if (!sink) return;
    sink->stop();
    delete sink;
  }

  // Runs on the audio thread: takes the device's count when it moved.
  void refreshCount() {
    if (!sink_) return;
    const qint64 processed = sink_->processedUSecs();
    std::lock_guard lock(clockMutex_);
    if (processed != reportedUs_) restartCountLocked(processed);
  }

  void restartCountLocked(qint64 processed) {
    reportedUs_ = processed;
    countedUs_ = processed;
    countedAt_ = Steady::now();
  }

  std::unique_ptr<QThread> thread_;
  std::unique_ptr<QObject> context_;  // lives on the audio thread; the objects below too
  QAudioDevice device_;
  QAudioFormat format_;
  AudioFeed* feed_ = nullptr;
  QAudioSink* sink_ = nullptr;
  FeedDevice* io_ = nullptr;
  QTimer* refresh_ = nullptr;
  double bufferSeconds_ = 0;

  mutable std::mutex clockMutex_;  // guards the count of played audio
  bool paused_ = false;
  qint64 reportedUs_ = 0;
  qint64 countedUs_ = 0;
  Steady::time_point countedAt_ = Steady::now();
};

}  // namespace

std::unique_ptr<AudioDevice> makeQtAudioDevice() { return std::make_unique<QtAudioDevice>(); }

std::shared_ptr<AudioSink> makeSoundOutput() { return std::make_shared<DeviceAudioSink>(makeQtAudioDevice()); }

}  // namespace host::player
