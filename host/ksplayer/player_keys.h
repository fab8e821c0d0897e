#pragma once

#include <QtCore/qnamespace.h>
#include <optional>

namespace host {

// What the player's keys do while it has the keyboard: Space plays or pauses, the left and
// right arrows do what the two 10-second buttons do, F enters or leaves full screen, Escape
// leaves it. Other keys (and these with modifiers) are left to the window.
// `none`: the key is the player's but does nothing now (a held Space or F).
enum class PlayerKeyAction { none, togglePlayback, seekBackward, seekForward, toggleFullScreen, leaveFullScreen };

inline std::optional<PlayerKeyAction> playerKeyAction(int key, Qt::KeyboardModifiers modifiers, bool autoRepeat) {
  if ((modifiers & ~Qt::KeypadModifier) != Qt::NoModifier) return std::nullopt;
  switch (key) {
    // A held Space or F would flip back and forth: only the first press counts.
    case Qt::Key_Space: return autoRepeat ? PlayerKeyAction::none : PlayerKeyAction::togglePlayback;
    case Qt::Key_F: return autoRepeat ? PlayerKeyAction::none : PlayerKeyAction::toggleFullScreen;
    case Qt::Key_Left: return PlayerKeyAction::seekBackward;
    case Qt::Key_Right: return PlayerKeyAction::seekForward;
    case Qt::Key_Escape: return PlayerKeyAction::leaveFullScreen;
    default: return std::nullopt;
  }
}

}  // namespace host
