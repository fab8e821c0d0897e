/*
 * Resolves the app's data, config and cache folders and makes sure they exist before handing them
 * out. Each public call takes a base folder from its variable or from the home folder, appends the
 * app's folder name and creates whatever is missing on the way. A folder that cannot be found or
 * made ends the call with PathError.
 */
#include "platform/paths/app_paths.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

namespace platform::paths {

namespace {

constexpr const char* kAppFolder = "brightfen";

// An absolute HOME wins; otherwise the user database is asked, so a process started without HOME
// still finds its folder.
std::filesystem::path homeDir() {
  if (const char* home = std::getenv("HOME"); home && *home == '/') return home;
  if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir && *entry->pw_dir == '/')
    return entry->pw_dir;
  throw PathError("cannot find the home folder: HOME is not set");
}

// The base-directory rules ignore a variable that is unset, empty or not an absolute path.
std::filesystem::path baseDir(const char* variable, const char* fallbackUnderHome) {
  if (const char* value = std::getenv(variable); value && *value == '/') return value;
  return homeDir() / fallbackUnderHome;
}

// mkdir -p where each folder we create is private to the user.
void createPrivate(const std::filesystem::path& dir) {
  // For /home/a/.cache the partial path grows as /, /home, /home/a, /home/a/.cache, and mkdir is
  // tried on each.
  std::filesystem::path partial;
  for (const auto& part : dir) {
    partial /= part;
    // A folder that already exists counts as success and keeps the mode it has.
    if (::mkdir(partial.c_str(), 0700) == 0 || errno == EEXIST) continue;
    throw PathError("cannot create the folder " + partial.string() + ": " + std::strerror(errno));
  }
  // mkdir also reports EEXIST for a plain file, so the final path is checked to be a folder; stat
  // follows links, so a link to a folder passes.
  struct stat info{};
  if (::stat(dir.c_str(), &info) != 0 || !S_ISDIR(info.st_mode))
    throw PathError("not a folder: " + dir.string());
}

std::filesystem::path appDir(const char* variable, const char* fallbackUnderHome) {
  auto dir = baseDir(variable, fallbackUnderHome) / kAppFolder;
  createPrivate(dir);
  return dir;
}

}  // namespace

std::filesystem::path dataDir() { return appDir("XDG_DATA_HOME", ".local/share"); }
std::filesystem::path configDir() { return appDir("XDG_CONFIG_HOME", ".config"); }
std::filesystem::path cacheDir() { return appDir("XDG_CACHE_HOME", ".cache"); }

}  // namespace platform::paths
