/*
 * Checks where the app keeps its data, settings and cache: in the folder named by the matching XDG
 * variable, or in the usual place under HOME when that variable is of no use. The folders are made
 * on the first call, for the owner alone.
 */
#include "platform/paths/app_paths.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <fstream>

#include "tests/platform/prefs/temp_home.h"

namespace {

namespace fs = std::filesystem;
using platform::paths::PathError;

mode_t modeOf(const fs::path& path) {
  // Starts zeroed, so a path that cannot be read gives mode 0 and fails the comparisons with 0700.
  struct stat info{};
  ::stat(path.c_str(), &info);
  return info.st_mode & 0777;
}

TEST(AppPaths, FoldersFollowTheBaseDirectoryVariablesAndArePrivate) {
  testing_support::TempHome home;
  const struct {
    fs::path (*get)();
    const char* base;
  } cases[] = {{platform::paths::dataDir, "data"},
               {platform::paths::configDir, "config"},
               {platform::paths::cacheDir, "cache"}};
  for (const auto& c : cases) {
    const auto dir = c.get();
    EXPECT_EQ(dir, home.dir() / c.base / "brightfen");
    EXPECT_TRUE(fs::is_directory(dir));
    EXPECT_EQ(modeOf(dir), 0700u) << dir;
    EXPECT_EQ(modeOf(dir.parent_path()), 0700u) << "created parents are private too";
    EXPECT_EQ(c.get(), dir) << "a second call finds the same folder";
  }
}

TEST(AppPaths, RelativeOrEmptyVariablesFallBackToTheHomeFolder) {
  testing_support::TempHome home;
  ::setenv("HOME", home.dir().c_str(), 1);
  // Neither value is an absolute path, so both must be passed over as if the variable were not
  // set.
  for (const char* value : {"", "relative/data"}) {
    ::setenv("XDG_DATA_HOME", value, 1);
    EXPECT_EQ(platform::paths::dataDir(), home.dir() / ".local/share/brightfen") << '"' << value << '"';
  }
  ::unsetenv("XDG_CONFIG_HOME");
  EXPECT_EQ(platform::paths::configDir(), home.dir() / ".config/brightfen");
}

TEST(AppPaths, AFileInTheWayIsAClearError) {
  testing_support::TempHome home;
  // The data folder would have to be made where this file is. The error must name that path, so
  // that a user can find what is in the way.
  std::ofstream(home.dir() / "data") << "not a folder";
  try {
    platform::paths::dataDir();
    FAIL() << "expected PathError";
  } catch (const PathError& e) {
    EXPECT_NE(std::string(e.what()).find((home.dir() / "data").string()), std::string::npos) << e.what();
  }
}

}  // namespace
