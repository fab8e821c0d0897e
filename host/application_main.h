#pragma once

namespace host {

// Runs the program: the application, its delegate and the main window; returns the exit code.
// `--screenshot <file>` saves the window after its first painted frame and quits.
int applicationMain(int argc, char** argv);

}  // namespace host
