#include <stdlib.h>

#include <filesystem>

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
  void restartWithTreeFile() {
    server->stop();
    DevServerOptions options;
    options.rtdbFile = dir / "rtdb-tree.json";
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

}  // namespace
}  // namespace devserver
