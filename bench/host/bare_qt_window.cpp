// A plain Qt window of the program's size with one label: the floor for start-up time and
// memory. With --screenshot <file> it saves its first painted frame and quits, as the program does.

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QTimer>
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
      window.grab().save(screenshot);
      QApplication::quit();
    });
  }
  return app.exec();
}
