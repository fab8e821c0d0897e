/*
 * Tests what the host program loads and registers at startup, and when. The HostStartup tests
 * build the window inside this process, around one shared QApplication, and check the registration
 * log, the loaded shared objects and the effects of the first frame. Loaded libraries and Qt
 * attributes belong to the whole process, so a check that something is absent also depends on what
 * ran before it. The HostProgram tests start the real program as a child process and judge it by
 * its exit code, its error output and the files it leaves.
 */
#include <gtest/gtest.h>

#include <link.h>

#include <QApplication>
#include <QEventLoop>
#include <QOpenGLContext>
#include <QProcess>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <chrono>
#include <filesystem>
#include <optional>
#include <string_view>

#include "engine/codec/method_channel.h"
#include "engine/media/media_channels.h"
#include "engine/qt/view_controller.h"
#include "engine/widgets/platform_views.h"
#include "host/app_delegate.h"
#include "host/generated_plugin_registrant.h"
#include "host/main_window.h"
#include "platform/http/request_hold.h"

namespace host {
namespace {

using engine::RegistrationEvent;
using Kind = RegistrationEvent::Kind;

// Made on the first call and never deleted, so every test in the process shares it. QApplication
// keeps references to argc and argv, which must therefore outlive it and are static too. A
// platform already chosen in the environment is respected; otherwise the tests run without a
// display.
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
  // The table's keys in table order, then the launch registration: 26 plug-ins make 27 entries. A
  // plug-in added, removed or moved in the table must be matched in the size and index checks
  // below.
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
  // Looks at the whole log, registrar requests included, so nothing at all may be registered after
  // the refusal.
  EXPECT_EQ(events.back(), (RegistrationEvent{Kind::viewFactoryRefused, "KSPlayerPlugin", "KSPLayerView"}));
}

// Whether a shared object whose file name contains `name` is loaded in this process.
bool isLoaded(std::string_view name) {
  // A nonzero return ends the walk over the loaded objects and becomes the result of
  // dl_iterate_phdr, so the first match answers the question and 0 means that none matched.
  auto visit = [](dl_phdr_info* info, std::size_t, void* wanted) -> int {
    return std::string_view(info->dlpi_name).find(*static_cast<std::string_view*>(wanted)) != std::string_view::npos;
  };
  return dl_iterate_phdr(visit, &name) != 0;
}

TEST(HostStartup, TheMediaLibrariesLoadWithTheFirstPlayerNotAtStart) {
  AppDelegate delegate(app());
  auto window = windowWithoutApp();
  delegate.applicationDidFinishLaunching(*window);
  // These two checks must come before the channel call below, which is what brings the libraries
  // in.
  EXPECT_FALSE(isLoaded("libavformat"));
  EXPECT_FALSE(isLoaded("libQt6Multimedia"));

  // The first call on the players' channel reaches the player plug-in from the media module.
  engine::MethodChannel players(engine::media::kAudioPlayerChannel, window->contentViewController().messengers().app());
  std::optional<engine::EncodableValue> created;
  // An error fills `created` as well, with a default value, so a failed call ends the wait at once
  // instead of running into the deadline.
  players.invokeMethod("create").then([&](engine::EncodableValue reply) { created = std::move(reply); },
                                      [&](std::exception_ptr) { created = engine::EncodableValue(); });
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!created && std::chrono::steady_clock::now() < deadline) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
  ASSERT_TRUE(created);
  const engine::EncodableValue* id = created->find("playerId");
  ASSERT_NE(id, nullptr);
  EXPECT_EQ(id->asInt(), 1);
  EXPECT_TRUE(isLoaded("libBrightfenMedia"));
  EXPECT_TRUE(isLoaded("libavformat"));
  delegate.applicationWillTerminate();
}

TEST(HostStartup, TheAppsRequestsAndTheNetworkWatchWaitForTheFirstFrame) {
  // The download table, opened after the first frame too, goes under the test's own data folder.
  const auto data = std::filesystem::path(BF_STARTUP_OUTPUT) / "first-frame-data";
  std::filesystem::remove_all(data);
  // Set before the delegate and the window exist, so that whatever they open later already sees
  // the test's folder.
  qputenv("XDG_DATA_HOME", QByteArray::fromStdString(data.string()));
  AppDelegate delegate(app());
  auto window = windowWithoutApp();
  delegate.applicationDidFinishLaunching(*window);
  bool started = false;
  // The callback is queued before anything has been drawn. It must still be waiting at the next
  // check and may run only after the frame rendered below.
  platform::startWhenReleased([&] { started = true; });
  EXPECT_FALSE(started);
  // (Qt Network itself may have come with the media libraries of a test before.)
  EXPECT_FALSE(isLoaded("libBrightfenNetworkInformation"));

  window->show();
  window->contentViewController().renderFrame();
  // The release need not happen inside renderFrame(), so events are processed for up to 20 seconds
  // until the callback has run.
  EXPECT_TRUE(QTest::qWaitFor([&] { return started; }, 20000));
  EXPECT_TRUE(isLoaded("libBrightfenNetworkInformation"));
  EXPECT_TRUE(isLoaded("libQt6Network"));
  delegate.applicationWillTerminate();
}

TEST(HostStartup, TheWebEngineAndTheSharedGlContextComeWithTheFirstWebView) {
  app();
  // The engine keeps its profile under the data folders: the test's own, fresh each run.
  const auto data = std::filesystem::path(BF_STARTUP_OUTPUT) / "web-data";
  std::filesystem::remove_all(data);
  for (const char* folder : {"data", "cache"}) std::filesystem::create_directories(data / folder);
  qputenv("XDG_DATA_HOME", QByteArray::fromStdString((data / "data").string()));
  qputenv("XDG_CACHE_HOME", QByteArray::fromStdString((data / "cache").string()));
  auto window = windowWithoutApp();
  window->show();
  // Making the shared context loads the GL driver stack, which the first screens never use.
  EXPECT_EQ(QOpenGLContext::globalShareContext(), nullptr);
  EXPECT_FALSE(QCoreApplication::testAttribute(Qt::AA_ShareOpenGLContexts));
  EXPECT_FALSE(isLoaded("libQt6WebEngineCore"));

  // A page made after the application, from the module loaded then, runs and reports back.
  std::vector<std::string> messages;
  // The page's HTML is given inline, so nothing has to be served at the address. Its load handler
  // posts to the probe channel, which shows that the script ran and that its message came back.
  window->contentViewController().setRootView(std::make_shared<engine::WebView>(
      "http://127.0.0.1/",
      engine::WebViewOptions{
          .html = "<script>window.addEventListener('load', function () { probe.postMessage('ready'); });</script>",
          .javaScriptChannels = {{"probe", [&](const std::string& message) { messages.push_back(message); }}}}));
  window->contentViewController().renderFrame();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !messages.empty(); }, 60000));
  EXPECT_EQ(messages, std::vector<std::string>{"ready"});
  EXPECT_TRUE(isLoaded("libQt6WebEngineCore"));
  EXPECT_NE(QOpenGLContext::globalShareContext(), nullptr);
  EXPECT_TRUE(QCoreApplication::testAttribute(Qt::AA_ShareOpenGLContexts));
}

TEST(HostStartup, WindowKeepsItsFrameAndPhoneSize) {
  app();
  auto window = windowWithoutApp();
  // The window has not been shown, so this is the geometry that loading alone gave it.
  EXPECT_TRUE(window->screen()->availableGeometry().contains(window->geometry()));
  EXPECT_EQ(window->centralWidget(), &window->contentViewController());
  EXPECT_TRUE(AppDelegate(app()).applicationSupportsSecureRestorableState());
}

TEST(HostStartup, ClosingTheOnlyWindowEndsTheProgram) {
  AppDelegate delegate(app());
  auto window = windowWithoutApp();
  window->show();
  // A timer of zero fires once exec() is running. Closing the window before that would come too
  // early to end the loop.
  QTimer::singleShot(0, window.get(), [&] { window->close(); });
  // A guard that fails the test instead of hanging when the loop does not end.
  bool guardFired = false;
  QTimer::singleShot(10000, [&] {
    guardFired = true;
    QApplication::exit(1);
  });
  // Qt leaves the loop with 0 when the last window closes, while the guard leaves it with 1, so
  // the result tells the two endings apart.
  EXPECT_EQ(app().exec(), 0);
  EXPECT_FALSE(guardFired);
}

struct ProgramRun {
  int exitCode;
  QString stderrText;
};

// Unlike app(), this overrides any platform set in the environment, so the child never needs a
// display. A run that outlasts 30 seconds fails the calling test, but the function still returns
// whatever exit code and error output it has.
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
  // A picture left by an earlier run would satisfy the check below, so it goes first; remove()
  // does not mind if there is none.
  std::filesystem::remove(shot);
  const ProgramRun run = runProgram(BF_STARTUP_PROGRAM, {"--screenshot", QString::fromStdString(shot.string())});
  EXPECT_EQ(run.exitCode, 0) << run.stderrText.toStdString();
  EXPECT_TRUE(std::filesystem::exists(shot));
}

TEST(HostProgram, MissingApplicationLibraryIsReportedNotACrash) {
  const auto dir = std::filesystem::path(BF_STARTUP_OUTPUT) / "no-app";
  std::filesystem::create_directories(dir);
  // The program is copied alone into a folder of its own, away from the application library.
  // Overwriting lets the test run again in the same output folder and picks up a rebuilt program.
  std::filesystem::copy_file(BF_STARTUP_PROGRAM, dir / "Brightfen", std::filesystem::copy_options::overwrite_existing);
  const ProgramRun run = runProgram(QString::fromStdString((dir / "Brightfen").string()), {});
  EXPECT_EQ(run.exitCode, 1);
  // The exit code alone could come from some other failure; the message shows that the program
  // noticed the missing library and said so.
  EXPECT_TRUE(run.stderrText.contains("cannot load the application library")) << run.stderrText.toStdString();
}

}  // namespace
}  // namespace host
