#pragma once

#include <QImage>
#include <QWidget>

#include <algorithm>
#include <chrono>
#include <string>

#include "devserver/live_stream.h"
#include "engine/media/media_client.h"
#include "host/generated_plugin_registrant.h"
#include "tests/app/screens/login/real_window_fixture.h"

namespace app::testing {

// The app in the real window with the host's media plug-ins, and the devserver serving its
// ffmpeg-made stream (a moving test pattern) under "liveclasses/stream/".
class StreamWindowFixture : public RealWindowFixture {
 protected:
  void SetUp() override {
    devserver::makeLiveStream(BF_LIVE_STREAM_DIR);
    server.serveLiveStream(BF_LIVE_STREAM_DIR);
    RealWindowFixture::SetUp();
    host::RegisterGeneratedPlugins(*controller);
    engine::media::useMediaMessenger(&controller->messengers().app());
  }
  void TearDown() override {
    engine::media::useMediaMessenger(nullptr);
    RealWindowFixture::TearDown();
  }

  std::string stream() const { return server.rootUrl() + "liveclasses/stream/index.m3u8"; }

  QWidget* videoSurface() const {
    auto found = controller->findChildren<QWidget*>("videoSurface");
    return found.size() == 1 ? found.front() : nullptr;
  }
  QRect videoRect() const {
    QWidget* surface = videoSurface();
    return surface ? QRect(surface->mapTo(controller.get(), QPoint(0, 0)), surface->size()) : QRect();
  }
  // Where the picture is drawn, once a picture of the stream's test pattern is there; empty if
  // none comes.
  QRect drawnVideo() {
    using namespace std::chrono_literals;
    if (!driver->pumpUntil([&] { return videoSurface() != nullptr; }, 20s)) return {};
    const QRect video = videoRect();
    if (!driver->pumpUntil([&] { return colourShare(video) > 0.3; }, 20s)) return {};
    return video;
  }
  // The share of pixels of `area` that are neither black nor white (the test pattern's colours).
  double colourShare(const QRect& area) {
    const QImage picture = driver->grab().copy(area);
    int coloured = 0, seen = 0;
    for (int y = 0; y < picture.height(); y += 4)
      for (int x = 0; x < picture.width(); x += 4, ++seen) {
        const QColor c = picture.pixelColor(x, y);
        coloured += std::max({c.red(), c.green(), c.blue()}) - std::min({c.red(), c.green(), c.blue()}) > 60;
      }
    return seen ? double(coloured) / seen : 0;
  }
};

}  // namespace app::testing
