// The program listens for a test driver only when it is started with the test option, and then
// only on its socket in the private runtime folder, open to the user alone.
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <set>
#include <sstream>

#include "tests/journeys/journey_fixture.h"

namespace journeys {
namespace {

namespace fs = std::filesystem;

// The inodes of the sockets the process holds open (/proc/<pid>/fd links "socket:[N]").
std::set<std::string> socketInodes(pid_t pid) {
  std::set<std::string> inodes;
  for (const auto& fd : fs::directory_iterator("/proc/" + std::to_string(pid) + "/fd")) {
    std::error_code error;
    const std::string target = fs::read_symlink(fd.path(), error).string();
    if (!error && target.rfind("socket:[", 0) == 0) inodes.insert(target.substr(8, target.size() - 9));
  }
  return inodes;
}

// What of the process's sockets listens: local sockets in the listening state (with their
// paths) and TCP sockets in LISTEN.
std::vector<std::string> listeningSockets(pid_t pid) {
  const auto inodes = socketInodes(pid);
  std::vector<std::string> listening;
  {
    // "Num RefCount Protocol Flags Type St Inode Path"; flag 00010000 is "accepts connections".
    std::ifstream unix("/proc/net/unix");
    std::string line;
    std::getline(unix, line);
    while (std::getline(unix, line)) {
      std::istringstream fields(line);
      std::string num, refs, protocol, flags, type, state, inode, path;
      fields >> num >> refs >> protocol >> flags >> type >> state >> inode >> path;
      if (inodes.count(inode) && (std::stoul(flags, nullptr, 16) & 0x10000)) listening.push_back("local " + path);
    }
  }
  for (const char* table : {"/proc/net/tcp", "/proc/net/tcp6"}) {
    std::ifstream tcp(table);
    std::string line;
    std::getline(tcp, line);
    while (std::getline(tcp, line)) {
      std::istringstream fields(line);
      std::string sl, local, remote, state, queues, timer, retransmits, uid, timeout, inode;
      fields >> sl >> local >> remote >> state >> queues >> timer >> retransmits >> uid >> timeout >> inode;
      if (state == "0A" && inodes.count(inode)) listening.push_back(std::string("tcp ") + local);
    }
  }
  return listening;
}

using TestOptionTest = JourneyFixture;

TEST_F(TestOptionTest, WithoutTheOptionTheProgramListensOnNothing) {
  startDevserver();
  startAppWithoutDriver();
  // Past its start-up: the splash has led on to the first screen.
  ASSERT_TRUE(pollUntil([&] { return appLog().find("Navigating to => ") != std::string::npos; })) << appLog();
  EXPECT_TRUE(listeningSockets(appPid()).empty()) << listeningSockets(appPid()).front();
  EXPECT_FALSE(fs::exists(runtimeFolder() / "brightfen-test-driver"));
}

TEST_F(TestOptionTest, WithTheOptionOnlyItsPrivateSocketListens) {
  startDevserver();
  startApp();
  const fs::path socket = runtimeFolder() / "brightfen-test-driver";
  struct stat info {};
  ASSERT_EQ(::stat(socket.c_str(), &info), 0);
  EXPECT_TRUE(S_ISSOCK(info.st_mode));
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  EXPECT_EQ(info.st_uid, ::getuid());
  EXPECT_EQ(listeningSockets(appPid()), std::vector<std::string>{"local " + socket.string()});
}

}  // namespace
}  // namespace journeys
