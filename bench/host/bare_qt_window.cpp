// A plain Qt window of the program's size with one label: the floor for start-up time and
// memory. With --screenshot <file> it saves its first painted frame and quits, as the program does.

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QString screenshot;
  for (int i = 1; i + 1 < argc; ++i)
    if (std::strcmp(argv[i], "--screenshot") == 0) screenshot = QString::fromLocal8Bit(argv[i + 1]);
  QMainWindow window;
  window.resize(420, 860);
  window.setCentralWidget(new QLabel("Brightfen"));
  window.show();
  if (!screenshot.isEmpty()) {
    QTimer::singleShot(0, &window, [&] {
      // As the program reports its first frame, on the monotonic clock.
      const auto shown = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now().time_since_epoch());
      std::printf("Brightfen: frame shown at %lld us\n", static_cast<long long>(shown.count()));
      window.grab().save(screenshot);
      QApplication::quit();
    });
  }
  return app.exec();
}
