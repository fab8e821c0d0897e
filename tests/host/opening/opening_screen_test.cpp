/*
 * Runs the real program off screen against an in-process back-end and measures the pixels of the
 * window it saves. The fixture starts the server, then writes settings carrying its port into a
 * temporary directory that the program gets as its XDG config home. The image comes back through a
 * PNG file in that directory, and two scanning helpers find what was drawn by comparing each pixel
 * with the left-most one of its row. The test then checks the distances between what they found,
 * with a pixel of tolerance.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QProcess>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "devserver/dev_server.h"

namespace {

namespace fs = std::filesystem;

// The sample settings with every address moved from the demo's port to this test's back-end.
nlohmann::json settingsFor(const devserver::DevServer& server) {
  std::ifstream in(BF_SAMPLE_SETTINGS);
  nlohmann::json settings = nlohmann::json::parse(in);
  const std::string demo = "127.0.0.1:8787", here = "127.0.0.1:" + std::to_string(server.port());
  // A std::function rather than a plain lambda, because it has to call itself by name. It takes
  // the value by reference, so replacements land in the tree being walked.
  std::function<void(nlohmann::json&)> repoint = [&](nlohmann::json& value) {
    if (value.is_object() || value.is_array())
      for (auto& child : value) repoint(child);
    else if (value.is_string()) {
      auto text = value.get<std::string>();
      if (auto at = text.find(demo); at != std::string::npos) value = text.replace(at, demo.size(), here);
    }
  };
  repoint(settings);
  return settings;
}

struct Band {
  int first = -1, last = -1;  // inclusive
  // Both ends count, so rows 3 to 5 have size 3.
  int size() const { return last - first + 1; }
};

// The background is a vertical gradient, so a pixel that differs from its row's left-most pixel
// belongs to something drawn over it. Rows holding such pixels, grouped into bands.
std::vector<Band> drawnRows(const QImage& image) {
  std::vector<Band> bands;
  for (int y = 0; y < image.height(); ++y) {
    const QRgb background = image.pixel(0, y);
    bool drawn = false;
    // Column 0 is the reference, so the scan starts at 1; it stops at the first pixel that
    // differs.
    for (int x = 1; x < image.width() && !drawn; ++x) drawn = image.pixel(x, y) != background;
    if (!drawn) continue;
    // Extends the last band only when this row directly follows it: drawn rows 10, 11, 12 and 20
    // give the bands 10–12 and 20–20.
    if (!bands.empty() && bands.back().last == y - 1)
      bands.back().last = y;
    else
      bands.push_back({y, y});
  }
  return bands;
}

// The span from the first to the last differing pixel of row y. Background-coloured pixels in
// between do not split it, and both ends stay -1 when nothing differs.
Band drawnColumns(const QImage& image, int y) {
  Band band;
  const QRgb background = image.pixel(0, y);
  for (int x = 1; x < image.width(); ++x) {
    if (image.pixel(x, y) == background) continue;
    if (band.first < 0) band.first = x;
    band.last = x;
  }
  return band;
}

class OpeningScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    // Must come before settingsFor: the server is asked for port 0, so the real port has to be
    // read from it once it runs.
    server.start();
    // The process id keeps test processes running at the same time out of each other's
    // directories.
    dir = fs::temp_directory_path() / ("bf-opening-" + std::to_string(::getpid()));
    fs::create_directories(dir / "config" / "brightfen");
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before a program can read it.
    std::ofstream(dir / "config" / "brightfen" / "settings.json") << settingsFor(server).dump();
  }
  void TearDown() override {
    server.stop();
    fs::remove_all(dir);
  }

  // Runs the program until it has shown `text`; the saved window, or none.
  std::optional<QImage> screenshotOn(const std::string& text) {
    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("XDG_CONFIG_HOME", QString::fromStdString((dir / "config").string()));
    env.insert("XDG_DATA_HOME", QString::fromStdString((dir / "data").string()));
    env.insert("XDG_CACHE_HOME", QString::fromStdString((dir / "cache").string()));
    program.setProcessEnvironment(env);
    const QString shot = QString::fromStdString((dir / "shot.png").string());
    program.start(BF_PROGRAM, {"--screenshot", shot, "--screenshot-on", QString::fromStdString(text)});
    // False when the program does not start or is still running after 90 seconds; a non-zero exit
    // code counts as failure too.
    if (!program.waitForFinished(90'000) || program.exitCode() != 0) {
      ADD_FAILURE() << "the program failed (" << program.exitCode() << "): " << program.readAllStandardError().toStdString()
                    << program.readAllStandardOutput().toStdString();
      return std::nullopt;
    }
    // A missing or unreadable file gives a null image. No failure is recorded here, so callers
    // must check the result.
    QImage image(shot);
    if (image.isNull()) return std::nullopt;
    // One known format with opaque alpha, so that comparing pixels compares colours alone.
    return image.convertToFormat(QImage::Format_RGB32);
  }

  devserver::DevServer server{devserver::DevServerOptions{.port = 0}};
  fs::path dir;
};

TEST_F(OpeningScreen, ShowsTheTwoButtonsAtTheBottomAfterTheSplash) {
  auto image = screenshotOn("Sign Up");
  ASSERT_TRUE(image);
  const int width = image->width(), height = image->height();

  // Login and Sign Up: 50 high, 20 apart, the lower one 40 above the bottom edge.
  auto bands = drawnRows(*image);
  ASSERT_GE(bands.size(), 2u) << "no buttons drawn";
  // Counted from the bottom, so whatever is drawn higher up does not matter.
  const Band login = bands[bands.size() - 2], signUp = bands.back();
  // Rows are numbered from 0: in a window 800 high the last row is 799, and the button should end
  // at row 759.
  EXPECT_NEAR(signUp.last, height - 1 - 40, 1);
  EXPECT_NEAR(signUp.size(), 50, 1);
  EXPECT_NEAR(login.size(), 50, 1);
  // The rows strictly between the two: an upper button ending at row 99 and a lower one starting
  // at 120 leave 20.
  EXPECT_NEAR(signUp.first - login.last - 1, 20, 1);

  // Each 300 wide, centred.
  for (const Band& button : {login, signUp}) {
    const Band columns = drawnColumns(*image, (button.first + button.last) / 2);
    EXPECT_NEAR(columns.size(), 300, 1);
    EXPECT_NEAR(columns.first, (width - 300) / 2, 1);
  }
}

}  // namespace
