#include "host/app_delegate.h"

#include <QApplication>
#include <QTimer>
#include <chrono>
#include <cstdio>

#include "engine/qt/view_controller.h"
#include "host/desktop_launcher.h"
#include "host/main_window.h"
#include "host/media_stand_ins.h"
#include "host/playback_wake_lock.h"
#include "host/player/play_state_observer.h"
#include "platform/connectivity/network_information.h"
#include "platform/download/download_queue.h"
#include "platform/http/request_hold.h"
#include "platform/paths/app_paths.h"
#include "platform/pickers/file_dialog_document_picker.h"
#include "platform/pickers/file_dialog_image_picker.h"
#include "platform/wakelock/screen_saver_wake_lock.h"

namespace host {

namespace {

constexpr std::chrono::milliseconds kLongestRequestHold{1000};

}  // namespace

AppDelegate::AppDelegate(QApplication& application) {
  application.setQuitOnLastWindowClosed(applicationShouldTerminateAfterLastWindowClosed());
  // The app's first requests go out once the window shows (applicationDidFinishLaunching).
  platform::holdRequests();
}

void AppDelegate::applicationDidFinishLaunching(MainWindow& mainWindow) {
  engine::ViewController& controller = mainWindow.contentViewController();
  // A window that is not painted soon (started minimised, say) does not keep the app offline.
  QTimer::singleShot(kLongestRequestHold, [] { platform::releaseRequests(); });
  registerPlayerViewsLazily(controller.registrarForPlugin("KSPlayerPlugin"));
  // Gallery and document picks go through the desktop's file dialog; camera picks through the
  // camera where there is one.
  platform::installImagePicker(std::make_shared<platform::FileDialogImagePicker>());
  platform::installDocumentPicker(std::make_shared<platform::FileDialogDocumentPicker>());
  // Links, mail and the store page open in the desktop's own applications.
  installDesktopLauncher();
  // The desktop session's screen saver stays off while a lesson plays.
  platform::installWakeLock(std::make_shared<platform::ScreenSaverWakeLock>());
  keepScreenAwakeWhilePlaying(platform::installedWakeLock());
  // The app's requests, the network watch (the desktop's network service) and the download
  // table wait until the window shows: the first screen needs none of them.
  controller.afterFirstFrame([] {
    platform::releaseRequests();
    // Where the desktop tells nothing about the network, the app's requests do.
    platform::watchNetworkInformation();
    // Downloads that were under way when the program last stopped go on from here.
    try {
      platform::installDownloader(std::make_shared<platform::DownloadQueue>(
          platform::DownloadQueueOptions{.store = platform::paths::dataDir() / "downloads.db"}));
    } catch (const std::exception& e) {
      std::fprintf(stderr, "Brightfen: downloads are off: %s\n", e.what());
    }
  });
}

void AppDelegate::applicationWillTerminate() {
  player::setPlayStateObserver({});
  platform::installWakeLock(nullptr);
  platform::installDownloader(nullptr);
}

}  // namespace host
