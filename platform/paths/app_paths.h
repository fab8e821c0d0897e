#pragma once

#include <filesystem>
#include <stdexcept>

// Where the app keeps its files, by the desktop's base-directory rules. Each folder is created
// (with its parents, mode 0700) on first use; the environment is read on every call, so a test
// can point the app at a temporary folder.
namespace platform::paths {

class PathError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// $XDG_DATA_HOME/brightfen, else ~/.local/share/brightfen: the store, downloads, crash reports.
std::filesystem::path dataDir();
// $XDG_CONFIG_HOME/brightfen, else ~/.config/brightfen: the user's settings file.
std::filesystem::path configDir();
// $XDG_CACHE_HOME/brightfen, else ~/.cache/brightfen: files that may be deleted at any time.
std::filesystem::path cacheDir();

}  // namespace platform::paths
