#pragma once

#include <string>

#include "app/config/edition_elements.h"
#include "engine/views/stateless_view.h"

namespace app {

// The title a target's screen goes by: its own, else the screen's usual name.
std::string titleOf(const ScreenTarget& target);

// The screen a target opens, as a page of its own.
engine::ViewRef screenFor(const ScreenTarget& target);
// The same screen as a page of the home shell: without an app bar of its own where the screen
// has that form (the home, My Courses, chats, feed, timetable), else as a page of its own.
engine::ViewRef shellPageFor(const ScreenTarget& target);
// The screens the bar opens by label alone.
engine::ViewRef videoShortsScreen();
engine::ViewRef testPassAttemptsScreen();

}  // namespace app
