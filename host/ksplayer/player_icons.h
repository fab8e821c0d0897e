#pragma once

#include <QIcon>

namespace host {

// The player's tool-bar icons, painted as small white shapes so that they need no image files.
enum class PlayerIcon { play, pause, goBackward10, goForward10, volume, muted, enterFullScreen, exitFullScreen };

QIcon playerIcon(PlayerIcon icon);

}  // namespace host
