#pragma once

#include <gtest/gtest.h>

#include <QImage>
#include <QRect>
#include <filesystem>
#include <memory>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "tests/journeys/child_process.h"
#include "tests/journeys/driver_client.h"
#include "tests/journeys/journey_port.h"
#include "tests/journeys/x_display.h"

namespace journeys {

using nlohmann::json;

// What the driver reports of one thing found on screen.
struct Shown {
  std::string type;
  std::string text;
  QRect screen;   // where it is drawn, in the screen's coordinates
  QRect visible;  // the part of it no scrolled or clipped parent hides (where a click lands)
  bool reachable = true;  // a click at its middle lands on it
  bool keyboard = false;  // the keys typed now go to it
  QPoint centre() const { return (visible.isEmpty() ? screen : visible).center(); }
};

// Queries for the driver's find: by exact text, part of a text, key or view type.
json text(const std::string& t);
json containing(const std::string& t);
json ofType(const std::string& type);
json withKey(const std::string& key);
json icon(const std::string& labelOrName);
// The native views' own widgets (the video view's controls), by object name or class.
json native(const std::string& objectName);
json nativeOfClass(const std::string& className);
// The seconds of a clock text "mm:ss" or "h:mm:ss" at its start ("00:09 / 00:30" -> 9); none
// for another text.
std::optional<int> clockSeconds(const std::string& text);

// A student's journey through the shipped program: the built `host/Brightfen` and the devserver
// under a private X server (xcb, no window manager), driven by X input at the places the
// program's test driver reports. Every wait is bounded; a failed one saves a screenshot, the tree
// and the log under the build folder's journeys/<test>/ and ends the journey.
class JourneyFixture : public ::testing::Test {
 protected:
  // A wait for what a student waits on (a screen, a text) gives up after this.
  static constexpr int kLimitMs = 25'000;

  void SetUp() override;
  void TearDown() override;

  // The back-end on a free port, with the sample clips and live stream; the app's settings point
  // at it (the same port again when it is started anew).
  void startDevserver();
  void stopDevserver();
  // From now on the back-end keeps its realtime tree and accounts in a folder of this journey
  // across its restarts, as the demo's does.
  void keepBackendData() { backendData_ = private_ / "backend-data"; }
  // The program with its test driver; its window gets the keyboard as a window manager would
  // give it.
  void startApp();
  // The program as a student starts it, without the test option (no driver to ask).
  void startAppWithoutDriver();
  pid_t appPid() const { return app_.pid(); }
  std::string appLog() const { return readFile(folder_ / "brightfen.log"); }
  const std::filesystem::path& runtimeFolder() const { return runtime_; }
  // Both, and on to the first screen after the splash.
  void startJourney();

  // Starts both and signs in the sample student (9876543210, code 4321) up to the home shell.
  void signIn();
  // Clicks the field, types, and ends with Enter (closing the typing sheet some fields open).
  void enterInField(const json& field, const std::string& characters);
  // On the code screen: the sample code "4321" typed and sent.
  void enterCode();
  // On the sign-in entry: the number typed and sent, up to the code screen.
  void enterNumber(const std::string& number);
  // Turns the mouse wheel over the window until what `query` finds is wholly inside it.
  Shown reveal(const json& query);

  // Waits until something `query` finds is drawn and at rest; fails (throws) after `limitMs`.
  Shown waitFor(const json& query, int limitMs = kLimitMs);
  // The same without failing: whether it came.
  std::optional<Shown> appears(const json& query, int limitMs);
  // Waits until nothing `query` finds is on screen.
  void waitUntilGone(const json& query, int limitMs = kLimitMs);
  // All that `query` finds on screen now.
  std::vector<Shown> findAll(const json& query);
  // Waits for the query's thing, then clicks its middle (where a student would).
  Shown click(const json& query);
  void clickOn(const Shown& shown);
  void clickAt(QPoint at);
  void type(const std::string& characters);
  void key(const std::string& name, const std::vector<std::string>& held = {});
  // Waits for the frame to settle (nothing building or moving); false when it would not in time.
  bool settle(int limitMs = kLimitMs);
  // Waits, bounded, until `condition` holds; false when it never did.
  bool pollUntil(const std::function<bool()>& condition, int limitMs = kLimitMs);

  // Waits until the picture in `area` differs from what it showed at the call (a video's frame
  // moving on); fails, naming `what`, when it stays the same.
  void waitForPictureChange(QRect area, const std::string& what, int limitMs = kLimitMs);
  // Waits until the picture in `area` has stood still (within `tolerance`) for half a second: a
  // paused video's last frames drawn; fails, naming `what`, when it keeps moving.
  void waitForPictureAtRest(QRect area, double tolerance, const std::string& what, int limitMs = kLimitMs);

  // From the home: the "Mains Courses" category (brought in by the wheel over the categories
  // strip), then `course` in it.
  void openMainsCourse(const std::string& course) {
    const Shown strip = waitFor(withKey("tile-Quick Links"));
    for (int turn = 0; turn < 12 && findAll(text("Mains Courses")).empty(); ++turn) {
      display().wheel(strip.centre(), -1);
      settle(2'000);
    }
    reveal(text("Mains Courses"));
    click(text("Mains Courses"));
    click(text(course));
  }

  std::vector<std::string> texts();
  json routes();
  std::string log();
  QRect windowRect();
  QImage screen(QRect rect = {});
  // Saves what the screen shows as journeys/<test>/<NN>-<name>.png.
  std::filesystem::path shot(const std::string& name);
  // Saves a screenshot, the tree and the log, then throws with `message` (the journey ends here).
  [[noreturn]] void fail(const std::string& message);

  // What the devserver has answered: the fields of the last requests to `path`, and a value of
  // its realtime tree.
  json requestsTo(const std::string& path);
  json realtimeValue(const std::string& path);
  // The answer file of the last submitted attempt of test `testId` (under either API base), as
  // the devserver's bucket keeps it at the address the attempt was ended with; null when none.
  json submittedAnswerFile(const std::string& testId);
  // The addresses the program handed to the desktop's browser, in order.
  std::vector<std::string> openedOutside() const;

  const std::filesystem::path& folder() const { return folder_; }
  const std::filesystem::path& dataHome() const { return data_; }
  // The program's HOME.
  std::filesystem::path homeFolder() const { return private_ / "home"; }
  const std::string& backend() const { return root_; }
  XDisplay& display() { return *x_; }

 private:
  std::string getFromDevserver(const std::string& target);
  std::map<std::string, std::string> appEnvironment() const;

  std::filesystem::path folder_, private_, runtime_, config_, data_, backendData_;
  std::unique_ptr<XDisplay> x_;
  ChildProcess devserver_, app_;
  std::unique_ptr<DriverClient> driver_;
  std::string root_;
  std::unique_ptr<JourneyPort> port_;
  int shots_ = 0;
};

// How much two pictures of the same size differ: the fraction of pixels whose colour moved by
// more than a little.
double changedFraction(const QImage& a, const QImage& b);
// The fraction of the picture's pixels that are not (nearly) its most common colour.
double nonBackgroundFraction(const QImage& image);

}  // namespace journeys
