#pragma once

class QApplication;

namespace host {

class MainWindow;

// The application's delegate: it ends the program with its last window and, once launching
// has finished, registers the native video view's factory and installs the desktop's picker
// and launcher.
class AppDelegate {
 public:
  explicit AppDelegate(QApplication& application);

  bool applicationShouldTerminateAfterLastWindowClosed() const { return true; }
  bool applicationSupportsSecureRestorableState() const { return true; }
  void applicationDidFinishLaunching(MainWindow& mainWindow);
  // Lets go of the desktop services installed at launch while Qt still runs (the D-Bus
  // connection of the wake lock, the download thread).
  void applicationWillTerminate();
};

}  // namespace host
