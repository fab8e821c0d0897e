/*
 * Works the built program from outside: questions about what is on screen go through driver_,
 * while clicks, keys, wheel turns and pictures go through the X display x_. SetUp lays out a
 * private folder and settings for one test, startDevserver and startApp launch the two processes
 * on them, and TearDown stops everything before it removes the folder. Lookups build on findAll
 * and repeated checks on pollUntil; appears, waitFor, reveal and click stand on those two. A step
 * that must succeed ends in fail, which throws, so the lines after it can count on the result.
 */
#include "tests/journeys/journey_fixture.h"

#include <httplib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QColor>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <thread>

namespace journeys {

namespace fs = std::filesystem;

namespace {

// The clips and the live stream are made once (with ffmpeg) and kept for every later journey.
constexpr int kDevserverStartLimitMs = 180'000;
// Used twice in a row by startApp: for the driver to answer and then for the window to become
// active.
constexpr int kAppStartLimitMs = 60'000;
// The pause between two checks of a condition; the time the check itself takes comes on top.
constexpr int kPollMs = 50;

// Gives "Suite.Test", the name of the test's output folder. It must run inside a test, since
// GoogleTest has no current test info outside one.
std::string testName() {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  return std::string(info->test_suite_name()) + "." + info->name();
}

// The driver sends a rectangle as left, top, width, height, the order QRect's constructor takes,
// not as two corners.
QRect rectFrom(const json& r) { return QRect(r[0].get<int>(), r[1].get<int>(), r[2].get<int>(), r[3].get<int>()); }

// The search goes on behind the inserted text, so a replacement that contains the searched text is
// not replaced again without end.
void replaceAll(std::string& text, const std::string& from, const std::string& to) {
  for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) text.replace(at, from.size(), to);
}

}  // namespace

// Each of these builds an object with a single field; findAll adds the command to a copy, so one
// query can be reused across polls.
json text(const std::string& t) { return {{"text", t}}; }
json containing(const std::string& t) { return {{"containing", t}}; }
json ofType(const std::string& type) { return {{"type", type}}; }
json withKey(const std::string& key) { return {{"key", key}}; }
json icon(const std::string& labelOrName) { return {{"icon", labelOrName}}; }
json native(const std::string& objectName) { return {{"native", objectName}}; }
json nativeOfClass(const std::string& className) { return {{"nativeClass", className}}; }

// Reads up to three numbers joined by colons and ignores what follows. "00:09 / 00:30" gives 0 and
// 9, stops at the space and returns 9; "1:02:03" gives 3600 + 120 + 3 = 3723. A lone "12" or a
// text that starts with a letter yields none.
std::optional<int> clockSeconds(const std::string& text) {
  int parts[3] = {0, 0, 0}, count = 0;
  std::size_t at = 0;
  while (count < 3) {
    std::size_t digits = 0;
    int value = 0;
    while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at]))) value = value * 10 + (text[at++] - '0'), ++digits;
    // No digit here means the text does not start with a number or ends in a colon; the parts read
    // so far still count, so "00:09:" is 9.
    if (digits == 0) break;
    parts[count++] = value;
    if (at >= text.size() || text[at] != ':') break;
    ++at;
  }
  if (count == 2) return parts[0] * 60 + parts[1];
  if (count == 3) return parts[0] * 3600 + parts[1] * 60 + parts[2];
  return std::nullopt;
}

void JourneyFixture::SetUp() {
  folder_ = fs::path(BF_JOURNEY_OUTPUT) / testName();
  // The last run's pictures and logs of this test go first, so what lies here afterwards belongs
  // to one run.
  fs::remove_all(folder_);
  fs::create_directories(folder_);
  // The runtime folder holds the driver's socket, whose path must stay short.
  char pattern[] = "/tmp/bf-journey-XXXXXX";
  // mkdtemp writes the chosen name into pattern itself, which is why pattern is a writable array
  // and is read only after the call.
  if (!::mkdtemp(pattern)) throw std::runtime_error("no private folder");
  private_ = pattern;
  ::chmod(private_.c_str(), 0700);
  runtime_ = private_ / "runtime";
  fs::create_directories(runtime_);
  ::chmod(runtime_.c_str(), 0700);
  config_ = private_ / "config";
  data_ = private_ / "data";
  fs::create_directories(config_ / "brightfen");
  fs::create_directories(data_);
  fs::create_directories(private_ / "cache");
  fs::create_directories(private_ / "home");
  // The student's browser: it only notes what it was asked to open.
  std::ofstream(private_ / "browser") << "#!/bin/sh\nprintf '%s\\n' \"$1\" >> \"" << (private_ / "opened.txt").string() << "\"\n";
  // The program starts this file through BROWSER, which needs the execute permission a freshly
  // written file lacks.
  fs::permissions(private_ / "browser", fs::perms::owner_all);
  // The settings the demo uses, every address moved to this journey's back-end.
  port_ = std::make_unique<JourneyPort>();
  root_ = "http://127.0.0.1:" + std::to_string(port_->number()) + "/";
  std::string settings = readFile(fs::path(BF_SOURCE_DIR) / "editions/brightfen/settings.json");
  // This catches full addresses only, scheme and closing slash included. The time server's entry
  // has neither, so it needs the second replacement, whose quotes keep it to that whole value.
  replaceAll(settings, "http://127.0.0.1:8787/", root_);
  // The back-end's time server answers on the same port number, over UDP.
  replaceAll(settings, "\"127.0.0.1:8787\"", "\"127.0.0.1:" + std::to_string(port_->number()) + "\"");
  // The unnamed stream closes at the end of the statement, so the settings are on disk before the
  // program can be started.
  std::ofstream(config_ / "brightfen/settings.json") << settings;
  x_ = std::make_unique<XDisplay>(folder_ / "xvfb.log");
}

void JourneyFixture::TearDown() {
  // driver_ is null when the program was never started or was started without the driver; then
  // there is no tree to ask for.
  if (HasFailure() && driver_) {
    try {
      shot("at-failure");
      std::ofstream(folder_ / "tree.txt") << driver_->ask({{"cmd", "tree"}}).value("tree", "");
    } catch (const std::exception&) {
    }
  }
  // The X display goes after the program that draws on it, and the private folder last, once no
  // process started here still uses its socket, settings or data.
  driver_.reset();
  app_.stop();
  devserver_.stop();
  x_.reset();
  // With an error code remove_all does not throw, so a file that cannot be deleted does not fail
  // the test.
  std::error_code ignored;
  fs::remove_all(private_, ignored);
}

void JourneyFixture::startDevserver() {
  // The cache lies beside the test folders, not in one, so the clearing in SetUp leaves it for
  // later journeys.
  const fs::path cache = fs::path(BF_JOURNEY_OUTPUT) / "cache";
  fs::create_directories(cache);
  const fs::path log = folder_ / "devserver.log";
  std::vector<std::string> command{BF_DEVSERVER, "--port", std::to_string(port_->number()), "--media", (cache / "media").string(), "--live-stream",
                                   (cache / "live-stream").string(), "--inspect"};
  // Empty unless keepBackendData was called, which must come before this start to have an effect
  // on it.
  if (!backendData_.empty()) command.insert(command.end(), {"--data", backendData_.string()});
  devserver_.start(command, {}, log);
  // The back-end is ready when its log says so. The poll also ends when the process has exited, so
  // an early death is reported at once instead of after three minutes; the check below tells the
  // two apart.
  const bool up = pollUntil(
      [&] { return readFile(log).find("devserver listening on") != std::string::npos || !devserver_.running(); },
      kDevserverStartLimitMs);
  if (!up || !devserver_.running()) throw std::runtime_error("the devserver did not start:\n" + readFile(log));
}

void JourneyFixture::stopDevserver() { devserver_.stop(); }

// The browser script appends its first argument as one line per call, so the file's order is the
// order of opening.
std::vector<std::string> JourneyFixture::openedOutside() const {
  std::vector<std::string> addresses;
  std::istringstream lines(readFile(private_ / "opened.txt"));
  for (std::string line; std::getline(lines, line);)
    if (!line.empty()) addresses.push_back(line);
  return addresses;
}

// The display name and the xcb platform keep the window on the private X server, and the XDG
// folders lead to this test's settings and data. XDG_RUNTIME_DIR must stay runtime_, because
// startApp looks for the driver's socket there.
std::map<std::string, std::string> JourneyFixture::appEnvironment() const {
  return {
      {"DISPLAY", x_->name()},
      {"QT_QPA_PLATFORM", "xcb"},
      {"WAYLAND_DISPLAY", ""},
      {"XDG_RUNTIME_DIR", runtime_.string()},
      {"XDG_CONFIG_HOME", config_.string()},
      {"XDG_DATA_HOME", data_.string()},
      {"XDG_CACHE_HOME", (private_ / "cache").string()},
      {"HOME", (private_ / "home").string()},
      {"QTWEBENGINE_DISABLE_SANDBOX", "1"},
      {"BROWSER", (private_ / "browser").string()},
  };
}

// driver_ stays null here, so such a test may use clickAt, type, key, screen and shot, but not
// findAll, settle or whatever builds on them.
void JourneyFixture::startAppWithoutDriver() { app_.start({BF_HOST_PROGRAM}, appEnvironment(), folder_ / "brightfen.log"); }

void JourneyFixture::startApp() {
  app_.start({BF_HOST_PROGRAM, "--test-driver"}, appEnvironment(), folder_ / "brightfen.log");
  driver_ = std::make_unique<DriverClient>(runtime_ / "brightfen-test-driver", kAppStartLimitMs);
  // No window manager: the window gets the keyboard as one would give it to the only window,
  // once it is mapped.
  const bool active = pollUntil([&] {
    // The window is asked for anew in each round, and focus is given again until the program
    // itself reports being active; a single request could come before the window is mapped.
    const json window = driver_->ask({{"cmd", "window"}});
    if (window.value("active", false)) return true;
    x_->focus(window["id"].get<unsigned long>());
    return false;
  }, kAppStartLimitMs);
  if (!active) fail("the window never took the keyboard");
}

// The back-end comes first, so that it already listens when the program makes its first requests.
void JourneyFixture::startJourney() {
  startDevserver();
  startApp();
}

void JourneyFixture::signIn() {
  startJourney();
  click(text("Login"));
  enterNumber("9876543210");
  enterCode();
  waitFor(ofType("Home"));
  settle();
}

void JourneyFixture::enterInField(const json& field, const std::string& characters) {
  click(field);
  type(characters);
  // Enter once the field shows all of it, as a student presses it after reading what they typed.
  if (!pollUntil([&] { return !findAll(text(characters)).empty(); })) fail("the field does not show \"" + characters + "\" after typing");
  settle();
  key("Return");
  settle();
}

void JourneyFixture::enterCode() {
  // The cells take the digits once the field has the keyboard.
  const bool shown = pollUntil([&] {
    // Each round clicks and types the whole code again. The text "1" is matched exactly and is the
    // last digit of 4321, so seeing it means the typing got through to the end.
    click(ofType("PinCodeField"));
    settle();
    type("4321");
    return appears(text("1"), 2'000).has_value();
  });
  if (!shown) fail("the code field takes no typing");
  click(text("Next"));
}

void JourneyFixture::enterNumber(const std::string& number) {
  enterInField(ofType("InputField"), number);
  // Enter sends it; where it did not, the typing sheet is put away and "Next" pressed.
  if (appears(ofType("OtpAuthentication"), 5'000)) return;
  // More than one match means the number stands both in the page's field and in the typing sheet;
  // once the sheet is closed, one is left.
  if (findAll(text(number)).size() > 1) {
    // A click above the sheet, on the shade over the page.
    const QRect window = windowRect();
    // A third of the way down: in a window 800 high at the top of the screen, y is 266.
    clickAt(QPoint(window.center().x(), window.top() + window.height() / 3));
    if (!pollUntil([&] { return findAll(text(number)).size() == 1; })) fail("the typing sheet did not close");
  }
  click(text("Next"));
  waitFor(ofType("OtpAuthentication"));
}

// Looks, turns the wheel one step, waits for rest and looks again, for at most 60 turns. The
// target is found anew each turn because scrolling moves it.
Shown JourneyFixture::reveal(const json& query) {
  const QRect window = windowRect();
  for (int turn = 0; turn < 60; ++turn) {
    const Shown target = waitFor(query);
    // Wholly shown, or at least its middle (a thing taller than its list).
    if (target.reachable && window.contains(target.screen) &&
        (target.visible == target.screen || target.visible.contains(target.screen.center())))
      return target;
    // With no visible part there is no list edge to compare with, so the window's edges decide the
    // direction.
    const QRect seen = target.visible.isEmpty() ? window : target.visible;
    // Something drawn over it (a bar at the window's foot) is passed by scrolling it up.
    const bool below = !target.reachable || target.screen.bottom() > seen.bottom() || target.screen.right() > seen.right();
    // Over the list that holds it: where it shows, else the middle of the window.
    const QPoint over = target.visible.isEmpty() ? window.center() : target.visible.center();
    // -1 scrolls on towards what lies below or to the right, 1 back towards the top or left.
    x_->wheel(over, below ? -1 : 1);
    // A short limit, and the result is not needed: an endless animation costs two seconds a turn
    // at most, and waitFor checks the target again anyway.
    settle(2000);
  }
  fail(query.dump() + " could not be scrolled into the window");
}

// Leaves out what is still moving or lies wholly off the X screen. To the callers a sliding view
// is therefore not there yet, which keeps a click from aiming at a place it is about to leave.
std::vector<Shown> JourneyFixture::findAll(const json& query) {
  json request = query;
  request["cmd"] = "find";
  const json reply = driver_->ask(request);
  std::vector<Shown> out;
  for (const auto& f : reply.value("found", json::array())) {
    if (!f["atRest"].get<bool>()) continue;
    // Fields the driver omits get the plain case: wholly visible, reachable and without the
    // keyboard.
    Shown shown{f["type"].get<std::string>(), f["text"].get<std::string>(), rectFrom(f["screen"]),
                f.contains("visible") ? rectFrom(f["visible"]) : rectFrom(f["screen"]), f.value("reachable", true),
                f.value("keyboard", false)};
    if (shown.screen.intersected(QRect(0, 0, XDisplay::kWidth, XDisplay::kHeight)).isEmpty()) continue;
    out.push_back(shown);
  }
  return out;
}

// Keeps the first match from the very poll that succeeded, so the caller gets its position without
// asking again. Even a limit of 0 looks once.
std::optional<Shown> JourneyFixture::appears(const json& query, int limitMs) {
  std::optional<Shown> found;
  pollUntil(
      [&] {
        const auto all = findAll(query);
        if (!all.empty()) found = all.front();
        return found.has_value();
      },
      limitMs);
  return found;
}

Shown JourneyFixture::waitFor(const json& query, int limitMs) {
  if (auto found = appears(query, limitMs)) return *found;
  fail(query.dump() + " was not shown within " + std::to_string(limitMs) + " ms");
}

void JourneyFixture::waitUntilGone(const json& query, int limitMs) {
  if (!pollUntil([&] { return findAll(query).empty(); }, limitMs)) fail(query.dump() + " was still shown after " + std::to_string(limitMs) + " ms");
}

// The returned place is the one from before the click; what the click moves or closes is not
// reflected in it.
Shown JourneyFixture::click(const json& query) {
  const Shown target = reveal(query);
  clickOn(target);
  return target;
}

void JourneyFixture::clickOn(const Shown& shown) {
  const QRect target = shown.visible.isEmpty() ? shown.screen : shown.visible;
  // The middle of the part that shows inside the window, not of the whole thing: in a window of
  // rows 0 to 799, something visible from row 100 to 1099 is clicked at row 449.
  const QPoint at = target.intersected(windowRect()).center();
  // What was clicked where, for reading a failed journey.
  std::ofstream(folder_ / "clicks.txt", std::ios::app) << shown.type << " \"" << shown.text << "\" drawn " << shown.screen.x() << ","
                                                       << shown.screen.y() << " " << shown.screen.width() << "x" << shown.screen.height()
                                                       << ", clicked at " << at.x() << "," << at.y() << "\n";
  clickAt(at);
}

void JourneyFixture::clickAt(QPoint at) { x_->click(at); }

void JourneyFixture::type(const std::string& characters) { x_->type(characters); }

void JourneyFixture::key(const std::string& name, const std::vector<std::string>& held) { x_->key(name, held); }

bool JourneyFixture::settle(int limitMs) {
  // The driver does the waiting, so the client allows ten seconds more than the limit; otherwise
  // it could give up just before the answer "not settled" arrives.
  return driver_->ask({{"cmd", "settled"}, {"limitMs", limitMs}}, limitMs + 10'000).value("settled", false);
}

// The condition is tested before the clock, so it runs at least once, and a slow condition is
// never cut short but can carry the wait past its limit.
bool JourneyFixture::pollUntil(const std::function<bool()>& condition, int limitMs) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMs);
  for (;;) {
    if (condition()) return true;
    if (std::chrono::steady_clock::now() >= until) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(kPollMs));
  }
}

void JourneyFixture::waitForPictureChange(QRect area, const std::string& what, int limitMs) {
  // Every later picture is compared with this one, so slow changes add up. More than 1 % must
  // differ: in a 1280x720 area, more than 9216 pixels.
  const QImage before = screen(area);
  if (!pollUntil([&] { return changedFraction(before, screen(area)) > 0.01; }, limitMs))
    fail(what + ": the picture did not change within " + std::to_string(limitMs) + " ms");
}

// Compares with the picture that began the current rest, not with the one before, so a slow drift
// also restarts the half second once it exceeds the tolerance. The tolerance is a fraction of the
// pixels from 0 to 1, and limitMs must leave room for the half second.
void JourneyFixture::waitForPictureAtRest(QRect area, double tolerance, const std::string& what, int limitMs) {
  constexpr int kRestMs = 500;
  QImage last = screen(area);
  auto since = std::chrono::steady_clock::now();
  const bool rested = pollUntil(
      [&] {
        QImage now = screen(area);
        const auto at = std::chrono::steady_clock::now();
        if (changedFraction(last, now) > tolerance) {
          last = std::move(now);
          since = at;
          return false;
        }
        return at - since >= std::chrono::milliseconds(kRestMs);
      },
      limitMs);
  if (!rested) fail(what + ": the picture kept moving for " + std::to_string(limitMs) + " ms");
}

std::vector<std::string> JourneyFixture::texts() { return driver_->ask({{"cmd", "texts"}})["texts"].get<std::vector<std::string>>(); }

// Callers take the last entry as the top page.
json JourneyFixture::routes() { return driver_->ask({{"cmd", "routes"}})["routes"]; }

std::string JourneyFixture::log() { return driver_->ask({{"cmd", "log"}, {"from", 0}})["text"].get<std::string>(); }

QRect JourneyFixture::windowRect() { return rectFrom(driver_->ask({{"cmd", "window"}})["screen"]); }

// An empty rectangle, the default argument, stands for the whole X screen, not for the program's
// window.
QImage JourneyFixture::screen(QRect rect) { return x_->grab(rect.isEmpty() ? QRect(0, 0, XDisplay::kWidth, XDisplay::kHeight) : rect); }

fs::path JourneyFixture::shot(const std::string& name) {
  char number[8];
  // Counts up first, so the pictures sort in the order taken: 01-, 02- and so on.
  std::snprintf(number, sizeof number, "%02d-", ++shots_);
  const fs::path file = folder_ / (number + name + ".png");
  x_->grab().save(QString::fromStdString(file.string()));
  return file;
}

void JourneyFixture::fail(const std::string& message) {
  // Taken before the driver is asked, since it needs only the X display and so works even when the
  // program has died. An error from the driver is then caught below, so that the message of the
  // step that failed still gets out.
  const fs::path picture = shot("failed");
  std::string shownTexts;
  try {
    std::ofstream(folder_ / "tree.txt") << driver_->ask({{"cmd", "tree"}}).value("tree", "");
    for (const auto& t : texts()) shownTexts += "\n  \"" + t + "\"";
  } catch (const std::exception& e) {
    shownTexts = std::string("\n  (the program did not answer: ") + e.what() + ")";
  }
  throw std::runtime_error(message + "\nScreenshot: " + picture.string() + "\nOn screen:" + shownTexts + "\nLog: " +
                           (folder_ / "brightfen.log").string());
}

std::string JourneyFixture::getFromDevserver(const std::string& target) {
  httplib::Client client("127.0.0.1", port_->number());
  auto res = client.Get(target);
  if (!res || res->status != 200) throw std::runtime_error("the devserver did not answer " + target);
  return res->body;
}

// The path is encoded because it travels as the value of a query parameter.
json JourneyFixture::requestsTo(const std::string& path) {
  return json::parse(getFromDevserver("/inspect/requests?path=" + httplib::detail::encode_query_param(path)));
}

// Later matches overwrite earlier ones, so the last request for the test counts, with the paths
// taken in the order listed.
json JourneyFixture::submittedAnswerFile(const std::string& testId) {
  std::string address;
  for (const char* path : {"/api/Test_Series/end_test_attemptv4", "/testpass/Test_Series/end_test_attemptv4", "/api/test_omr/end_test_attemptv4"})
    for (const auto& request : requestsTo(path))
      if (request.value("id", "") == testId) address = request.value("answer", "");
  const auto at = address.find("/bucket/files/");
  if (at == std::string::npos) return nullptr;
  return json::parse(getFromDevserver(address.substr(at)));
}

json JourneyFixture::realtimeValue(const std::string& path) {
  return json::parse(getFromDevserver("/inspect/rtdb?path=" + httplib::detail::encode_query_param(path)));
}

double changedFraction(const QImage& a, const QImage& b) {
  // Pictures of different size, or none at all, count as wholly changed; this also keeps the pixel
  // loop in bounds and the division below from having a zero divisor.
  if (a.size() != b.size() || a.isNull()) return 1;
  long changed = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) {
      const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
      // The three channel differences are summed: 10 + 10 + 10 does not count as a change, 11 + 10
      // + 10 does.
      if (std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q)) > 30) ++changed;
    }
  return static_cast<double>(changed) / (static_cast<double>(a.width()) * a.height());
}

// Two passes: the first finds the most common colour, the second counts the pixels far from it. A
// null picture gives 0, as if it were all background.
double nonBackgroundFraction(const QImage& image) {
  if (image.isNull()) return 0;
  // The mask keeps the upper four bits of each channel and drops alpha, so near shades share a
  // count: fefdfc and f5f3f1 both become f0f0f0.
  std::map<QRgb, long> counts;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) ++counts[image.pixel(x, y) & 0xf0f0f0];
  long most = 0;
  QRgb background = 0;
  for (const auto& [colour, count] : counts)
    if (count > most) most = count, background = colour;
  long other = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      // The background is the lower edge of its group, so a pixel of the same group differs by at
      // most 15 per channel, 45 in all, and stays under the limit of 60.
      const QRgb p = image.pixel(x, y);
      if (std::abs(qRed(p) - qRed(background)) + std::abs(qGreen(p) - qGreen(background)) + std::abs(qBlue(p) - qBlue(background)) > 60)
        ++other;
    }
  return static_cast<double>(other) / (static_cast<double>(image.width()) * image.height());
}

}  // namespace journeys
