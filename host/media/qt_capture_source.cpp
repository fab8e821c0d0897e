/*
 * Records from the default audio input through Qt and hands the samples to a sink as floats. The
 * public calls come from the owner's thread and block while their work runs on a dedicated input
 * thread, where the Qt audio objects are made, used and deleted. open picks a format and connects
 * the signals, then take forwards whatever the device delivers until stop tears everything down.
 */
#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSource>
#include <QCoreApplication>
#include <QIODevice>
#include <QMediaDevices>
#include <QThread>
#include <mutex>
#include <vector>

#include "host/media/capture_source.h"

namespace host::media {

namespace {

// Runs Qt's audio input on a thread of its own, reading what it pushes and handing it on as
// floats.
class QtCaptureSource final : public CaptureSource {
 public:
  ~QtCaptureSource() override { stop(); }

  player::AudioFormat start(const player::AudioFormat& wanted, Sink sink, Failure failure) override {
    stop();
    // With no application object the call ends here, before any thread is made, and is reported
    // like a missing microphone.
    if (!QCoreApplication::instance()) throw CaptureError(kNoMicrophoneText);
    thread_ = std::make_unique<QThread>();
    thread_->setObjectName("recorder-input");
    thread_->start();
    context_ = std::make_unique<QObject>();
    // Queued calls and handlers run on the thread their context object belongs to, so this move is
    // what sends them to the input thread.
    context_->moveToThread(thread_.get());
    std::optional<player::AudioFormat> format;
    // open replaces this text once it has found a device, so the exception tells a missing
    // microphone from one that would not start.
    const char* error = kNoMicrophoneText;
    onInputThread([&] { format = open(wanted, std::move(sink), std::move(failure), error); });
    if (!format) {
      stop();
      throw CaptureError(error);
    }
    return *format;
  }

  // Before start this does nothing and is not remembered: a later start begins unpaused.
  void setPaused(bool paused) override {
    if (!thread_) return;
    onInputThread([&] {
      if (!source_) return;
      if (paused) {
        source_->suspend();
      } else {
        source_->resume();
      }
    });
  }

  void stop() override {
    if (!thread_) return;
    onInputThread([&] {
      // The audio source is deleted on the thread that made it, while that thread's event loop
      // still runs.
      if (source_) source_->stop();
      delete source_;
      source_ = nullptr;
      io_ = nullptr;
      sink_ = {};
    });
    thread_->quit();
    // After wait no handler can still be running, so context_ can be destroyed from the owner's
    // thread.
    thread_->wait();
    context_.reset();
    thread_.reset();
  }

 private:
  template <class F>
  void onInputThread(F&& task) {
    // Blocking lets tasks capture the caller's locals by reference. It also means that the sink
    // and failure callbacks, which run on the input thread, must not call start, setPaused or stop
    // directly: the thread would wait for itself.
    QMetaObject::invokeMethod(context_.get(), std::forward<F>(task), Qt::BlockingQueuedConnection);
  }

  // Runs on the input thread.
  std::optional<player::AudioFormat> open(const player::AudioFormat& wanted, Sink sink, Failure failure,
                                          const char*& error) {
    const QAudioDevice device = QMediaDevices::defaultAudioInput();
    if (device.isNull()) return std::nullopt;
    format_.setSampleRate(wanted.sampleRate);
    format_.setChannelCount(wanted.channels);
    format_.setSampleFormat(QAudioFormat::Float);
    if (!device.isFormatSupported(format_)) {
      // Falls back to the device's own format, narrowed to what take can read: one or two
      // channels, Float or Int16. A preferred 48000 Hz, 6-channel Int32 becomes 48000 Hz,
      // 2-channel Int16. The caller must therefore use the returned rate and channels, not the
      // wanted ones.
      format_ = device.preferredFormat();
      format_.setChannelCount(std::clamp(format_.channelCount(), 1, 2));
      if (format_.sampleFormat() != QAudioFormat::Float) format_.setSampleFormat(QAudioFormat::Int16);
    }
    error = kMicrophoneRefusedText;
    sink_ = std::move(sink);
    source_ = new QAudioSource(device, format_);
    io_ = source_->start();
    if (!io_ || source_->error() != QAudio::NoError) {
      delete source_;
      source_ = nullptr;
      return std::nullopt;
    }
    QObject::connect(io_, &QIODevice::readyRead, context_.get(), [this] { take(); });
    QObject::connect(source_, &QAudioSource::stateChanged, context_.get(), [this, failure](QAudio::State state) {
      // An ordinary stop leaves NoError and stays quiet; a stop caused by an error reaches the
      // failure callback.
      if (state == QAudio::StoppedState && source_ && source_->error() != QAudio::NoError) failure(kMicrophoneRefusedText);
    });
    return player::AudioFormat{.sampleRate = format_.sampleRate(), .channels = format_.channelCount()};
  }

  // The sink receives a view of memory that is freed or overwritten after the call, so it must
  // copy whatever it wants to keep.
  void take() {
    if (!io_ || !sink_) return;
    const QByteArray bytes = io_->readAll();
    if (format_.sampleFormat() == QAudioFormat::Float) {
      const auto* data = reinterpret_cast<const float*>(bytes.constData());
      sink_(std::span<const float>(data, static_cast<std::size_t>(bytes.size()) / sizeof(float)));
      return;
    }
    const auto* data = reinterpret_cast<const std::int16_t*>(bytes.constData());
    converted_.resize(static_cast<std::size_t>(bytes.size()) / sizeof(std::int16_t));
    // Dividing by 32768 maps the 16-bit range to -1 up to just under 1: -32768 gives -1.0 and
    // 16384 gives 0.5.
    for (std::size_t i = 0; i < converted_.size(); ++i) converted_[i] = static_cast<float>(data[i]) / 32768.0f;
    sink_(converted_);
  }

  std::unique_ptr<QThread> thread_;
  std::unique_ptr<QObject> context_;
  QAudioFormat format_;
  QAudioSource* source_ = nullptr;
  QIODevice* io_ = nullptr;
  Sink sink_;
  std::vector<float> converted_;
};

}  // namespace

std::unique_ptr<CaptureSource> makeQtCaptureSource() { return std::make_unique<QtCaptureSource>(); }

}  // namespace host::media
