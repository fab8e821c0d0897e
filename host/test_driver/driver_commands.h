#pragma once

#include <functional>
#include <nlohmann/json_fwd.hpp>

namespace host {

class MainWindow;

// Answers one test-driver request (see test_driver.h); `reply` is called once, at once or, for
// "settled", when the frame has settled or the limit has passed.
//   {"cmd":"find", "text"|"containing"|"key"|"icon"|"type": ..., "offstage": bool}
//       -> {"found": [{"type", "text", "window": [x,y,w,h], "screen": [x,y,w,h], "visible": [x,y,w,h], "reachable", "atRest"}]}
//       ("visible": the part on screen that no clipping parent hides, in screen coordinates;
//       "reachable": a click at its middle lands on it, not on something drawn over it)
//       (the entries of an open pop-up menu count too)
//   {"cmd":"find", "native"|"nativeClass": ...}   native views' widgets by object name or class
//   {"cmd":"texts"} -> {"texts": [...]}            every text on screen, in tree order
//   {"cmd":"routes"} -> {"routes": [{"name", "page", "shown", "moving"}]}   bottom first
//   {"cmd":"settled", "limitMs": n} -> {"settled": bool, "frames": n}
//   {"cmd":"window"} -> {"id", "screen": [x,y,w,h], "active", "focus"}
//   {"cmd":"screenshot", "file": path} -> {"saved": bool}   the screen where the window is
//   {"cmd":"log", "from": n} -> {"text", "next"}
//   {"cmd":"tree"} -> {"tree"}
// Every reply has "ok"; a refused request has "ok": false and "error".
void answerDriverRequest(MainWindow& window, const nlohmann::json& request, std::function<void(nlohmann::json)> reply);

}  // namespace host
