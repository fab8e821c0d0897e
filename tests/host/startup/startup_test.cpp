#include <gtest/gtest.h>

#include <QApplication>
#include <QProcess>
#include <QScreen>
#include <QTimer>
#include <filesystem>

#include "engine/qt/view_controller.h"
#include "host/app_delegate.h"
#include "host/generated_plugin_registrant.h"
#include "host/main_window.h"

namespace host {
namespace {

using engine::RegistrationEvent;
using Kind = RegistrationEvent::Kind;

QApplication& app() {
  static int argc = 1;
  static char name[] = "host-test";
  static char* argv[] = {name, nullptr};
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  static QApplication* instance = new QApplication(argc, argv);
  return *instance;
}

std::unique_ptr<MainWindow> windowWithoutApp() {
  return MainWindow::load(engine::ViewControllerOptions{.appLibrary = std::nullopt});
}

TEST(HostStartup, PluginsRegisterInTableOrderThenTheLaunchFactory) {
  AppDelegate delegate(app());
  auto window = windowWithoutApp();
  delegate.applicationDidFinishLaunching(*window);

  const auto& events = window->contentViewController().registrationLog().events();
  std::vector<std::string> registrars;
  for (const auto& e : events)
    if (e.kind == Kind::registrarRequested) registrars.push_back(e.registrarKey);
  std::vector<std::string> expected;
  for (const auto& plugin : generatedPlugins()) expected.push_back(plugin.key);
  expected.push_back("KSPlayerPlugin");
  ASSERT_EQ(generatedPlugins().size(), 26u);
  EXPECT_EQ(generatedPlugins()[16].key, std::string("KsPlayerViewPlugin"));
  EXPECT_EQ(registrars, expected);

  // The player plug-in's factory comes first (right after its registrar); the launch
  // registration under the same view type follows every plug-in and finds the type taken.
  std::vector<RegistrationEvent> factories;
  for (const auto& e : events)
    if (e.kind != Kind::registrarRequested) factories.push_back(e);
  EXPECT_EQ(factories, (std::vector<RegistrationEvent>{{Kind::viewFactoryRegistered, "KsPlayerViewPlugin", "KSPLayerView"},
                                                       {Kind::viewFactoryRegistered, "VideoPlayerPlugin", "brightfen/video_view"},
                                                       {Kind::viewFactoryRefused, "KSPlayerPlugin", "KSPLayerView"}}));
  EXPECT_EQ(events.back(), (RegistrationEvent{Kind::viewFactoryRefused, "KSPlayerPlugin", "KSPLayerView"}));
}

TEST(HostStartup, WindowKeepsItsFrameAndPhoneSize) {
  app();
  auto window = windowWithoutApp();
  EXPECT_TRUE(window->screen()->availableGeometry().contains(window->geometry()));
  EXPECT_EQ(window->centralWidget(), &window->contentViewController());
  EXPECT_TRUE(AppDelegate(app()).applicationSupportsSecureRestorableState());
}

TEST(HostStartup, ClosingTheOnlyWindowEndsTheProgram) {
  AppDelegate delegate(app());
  auto window = windowWithoutApp();
  window->show();
  QTimer::singleShot(0, window.get(), [&] { window->close(); });
  // A guard that fails the test instead of hanging when the loop does not end.
  bool guardFired = false;
  QTimer::singleShot(10000, [&] {
    guardFired = true;
    QApplication::exit(1);
  });
  EXPECT_EQ(app().exec(), 0);
  EXPECT_FALSE(guardFired);
}

struct ProgramRun {
  int exitCode;
  QString stderrText;
};

ProgramRun runProgram(const QString& program, const QStringList& args) {
  QProcess process;
  auto env = QProcessEnvironment::systemEnvironment();
  env.insert("QT_QPA_PLATFORM", "offscreen");

  process.setProcessEnvironment(env);
  process.start(program, args);
  EXPECT_TRUE(process.waitForFinished(30000));
  return {process.exitCode(), QString::fromLocal8Bit(process.readAllStandardError())};
}

TEST(HostProgram, StartsTheApplicationLibraryAndSavesAScreenshot) {
  const auto shot = std::filesystem::path(BF_STARTUP_OUTPUT) / "first_frame.png";
  std::filesystem::remove(shot);
  const ProgramRun run = runProgram(BF_STARTUP_PROGRAM, {"--screenshot", QString::fromStdString(shot.string())});
  EXPECT_EQ(run.exitCode, 0) << run.stderrText.toStdString();
  EXPECT_TRUE(std::filesystem::exists(shot));
}

TEST(HostProgram, MissingApplicationLibraryIsReportedNotACrash) {
  const auto dir = std::filesystem::path(BF_STARTUP_OUTPUT) / "no-app";
  std::filesystem::create_directories(dir);
  std::filesystem::copy_file(BF_STARTUP_PROGRAM, dir / "Brightfen", std::filesystem::copy_options::overwrite_existing);
  const ProgramRun run = runProgram(QString::fromStdString((dir / "Brightfen").string()), {});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_TRUE(run.stderrText.contains("cannot load the application library")) << run.stderrText.toStdString();
}

}  // namespace
}  // namespace host
