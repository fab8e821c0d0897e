#pragma once

namespace host {

// Runs the program: the application, its delegate and the main window; returns the exit code.
// `--screenshot <file>` (and `--screenshot-on <text>`) save the window and quit.
int applicationMain(int argc, char** argv);

}  // namespace host
