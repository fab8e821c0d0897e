/*
 * Builds the shared settings on the first call and hands out the same changeable object on every
 * later one.
 */
#include "host/media/media_settings.h"

#include "host/media/capture_source.h"
#include "host/player/qt_audio_device.h"

namespace host::media {

MediaSettings& mediaSettings() {
  static MediaSettings settings{
      .soundOutput = [] { return player::makeSoundOutput(); },
      .captureSource = [] { return makeQtCaptureSource(); },
  };
  return settings;
}

}  // namespace host::media
