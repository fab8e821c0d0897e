#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "tests/platform/firebase/database/database_fixture.h"

namespace devserver {
namespace {

using platform::firebase::testing::Json;

class TreeFileTest : public platform::firebase::testing::DatabaseFixture {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "bf-rtdb-XXXXXX").string();
    dir = ::mkdtemp(pattern.data());
    DatabaseFixture::SetUp();
  }
  void TearDown() override {
    DatabaseFixture::TearDown();
    std::filesystem::remove_all(dir);
  }

  // A devserver in place of the fixture's one, keeping its tree in the temporary folder.
  void restartWithTreeFile(std::filesystem::path sample = {}) {
    server->stop();
    DevServerOptions options;
    options.rtdbFile = dir / "rtdb-tree.json";
    options.rtdbSample = std::move(sample);
    server = std::make_unique<DevServer>(options);
    server->start();
    platform::firebase::FirebaseApp::resetForTesting();
  }

  std::filesystem::path dir;
};

TEST_F(TreeFileTest, TheTreeOutlivesTheServer) {
  restartWithTreeFile();
  wait(admin().ref("data/ios").set(Json{{"version_ios", "1.2.10"}}));
  restartWithTreeFile();
  EXPECT_EQ(wait(admin().ref("data/ios/version_ios").get()).value(), "1.2.10");
}

// The demo's sample tree: the live class of the demo path has its conversation and its poll.
TEST_F(TreeFileTest, AFreshTreeStartsFromTheSampleAndAStoredOneWins) {
  const auto sample = DevServerOptions::defaultDataDir() / "rtdb" / "sample_tree.json";
  restartWithTreeFile(sample);
  EXPECT_EQ(wait(admin().ref("youtubedata/rs-807").get()).value().size(), 4u);
  EXPECT_EQ(wait(admin().ref("adminMessages/rs-807/a1/pinstatus").get()).value(), "1");
  EXPECT_EQ(wait(admin().ref("data/live_quick_polls/rs-807/start_polling").get()).value(), 1);
  EXPECT_EQ(wait(admin().ref("data/live_quick_polls/rs-807/leaderboard").get()).value().size(), 3u);

  wait(admin().ref("youtubedata/rs-807").remove());
  restartWithTreeFile(sample);
  EXPECT_TRUE(wait(admin().ref("youtubedata/rs-807").get()).value().is_null()) << "the stored tree, not the sample";
}

// The program's data folder: a restarted back-end still holds the login records, so a
// signed-in student's record reads the same and nobody is taken for another device.
TEST_F(TreeFileTest, AStateFolderKeepsTheLoginRecordsAcrossARestart) {
  auto restartInStateFolder = [this] {
    server->stop();
    server = std::make_unique<DevServer>(DevServerOptions{.stateDir = dir / "backend"});
    server->start();
    platform::firebase::FirebaseApp::resetForTesting();
  };
  restartInStateFolder();
  wait(admin().ref("userLogins/101").set(Json("")));
  restartInStateFolder();
  const auto record = wait(admin().ref("userLogins/101").get());
  EXPECT_TRUE(record.exists()) << "absent would read as another device";
  EXPECT_EQ(record.value(), "");
  EXPECT_TRUE(std::filesystem::exists(dir / "backend" / "rtdb-tree.json"));
}

TEST_F(TreeFileTest, AMalformedSampleStopsTheServer) {
  const auto sample = dir / "broken.json";
  std::ofstream(sample) << "{\"youtubedata\": ";
  server->stop();
  DevServerOptions options;
  options.rtdbSample = sample;
  EXPECT_THROW(DevServer{options}, std::runtime_error);
  server = std::make_unique<DevServer>(DevServerOptions{});
  server->start();
}

}  // namespace
}  // namespace devserver
