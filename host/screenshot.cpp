#include "host/screenshot.h"

#include <QApplication>
#include <QPixmap>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>

#include "engine/qt/view_controller.h"
#include "engine/widgets/shown_text.h"
#include "host/main_window.h"

namespace host {

namespace {

// Start-up work (settings, first fetches) finishes well within this on any machine we run on.
constexpr int kGiveUpAfterMs = 60'000;

void saveAndQuit(MainWindow& window, const QString& file) {
  // On the monotonic clock, for the start-up benchmark: what it times is the frame, not the
  // saving or the work that goes on until the program has quit.
  const auto shown = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now().time_since_epoch());
  std::printf("Brightfen: frame shown at %lld us\n", static_cast<long long>(shown.count()));
  const bool saved = window.grab().save(file);
  std::fprintf(saved ? stdout : stderr, saved ? "Brightfen: screenshot saved to %s\n" : "Brightfen: cannot save %s\n",
               file.toLocal8Bit().constData());
  QApplication::exit(saved ? 0 : 1);
}

}  // namespace

std::optional<ScreenshotRequest> ScreenshotRequest::fromArguments(int argc, char** argv) {
  std::optional<ScreenshotRequest> request;
  std::optional<QString> whenShown;
  for (int i = 1; i + 1 < argc; ++i) {
    if (std::strcmp(argv[i], "--screenshot") == 0) request = ScreenshotRequest{.file = QString::fromLocal8Bit(argv[i + 1])};
    if (std::strcmp(argv[i], "--screenshot-on") == 0) whenShown = QString::fromLocal8Bit(argv[i + 1]);
  }
  if (request) request->whenShown = whenShown;
  return request;
}

void armScreenshot(MainWindow& window, const ScreenshotRequest& request) {
  engine::ViewController& controller = window.contentViewController();
  MainWindow* shown = &window;
  const QString file = request.file;
  if (!request.whenShown) {
    controller.setFirstFrameCallback([shown, file] { saveAndQuit(*shown, file); });
    return;
  }
  const std::string text = request.whenShown->toStdString();
  controller.setFrameCallback([shown, file, text, controller = &controller] {
    // A page still coming in (its transition running) is not yet what the window shows.
    if (controller->owner().needsFrame()) return;
    const auto texts = engine::shownTexts(controller->owner().root());
    if (std::find(texts.begin(), texts.end(), text) == texts.end()) return;
    // Dropping the callback destroys this closure: keep what is still needed.
    MainWindow* window = shown;
    const QString path = file;
    controller->setFrameCallback(nullptr);
    saveAndQuit(*window, path);
  });
  QTimer::singleShot(kGiveUpAfterMs, &window, [text] {
    std::fprintf(stderr, "Brightfen: \"%s\" was never shown; no screenshot\n", text.c_str());
    QApplication::exit(1);
  });
}

}  // namespace host
