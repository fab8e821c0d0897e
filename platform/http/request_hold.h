#pragma once

#include <functional>

namespace platform {

// The program holds the HTTP client's requests until its first frame is shown: the first one to
// start loads libcurl and the thirty-odd libraries it needs, which that frame does not use, and
// a screen made at start-up asks for its data before it is drawn. Held requests start in the
// order they were made once the hold is let go. Nothing is held unless the program holds it.
void holdRequests();
void releaseRequests();

// Runs `start` now, or (on the thread that lets go) when the hold is let go.
void startWhenReleased(std::function<void()> start);

}  // namespace platform
