#pragma once

#include <QString>
#include <optional>

namespace host {

class MainWindow;

// `--screenshot <file>` saves the window and quits: after its first painted frame, or with
// `--screenshot-on <text>` after the first frame that shows that text (the demo and the tests use
// it to catch a screen that appears after start-up work).
struct ScreenshotRequest {
  QString file;
  std::optional<QString> whenShown;

  static std::optional<ScreenshotRequest> fromArguments(int argc, char** argv);
};

// Arms the request on the window; gives up with exit code 1 when the text is not shown in time.
void armScreenshot(MainWindow& window, const ScreenshotRequest& request);

}  // namespace host
