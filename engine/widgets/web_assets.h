#pragma once

#include <map>
#include <string>
#include <vector>

namespace engine {

// Files of the app's own that its pages load from "brightfen-asset://<name>/<path>" (webAssetUrl).
// Only the paths listed are answered, so a page's text cannot name any other file; the address is
// no file address, so such a page gets no access to local files either.
struct WebAssets {
  std::string name;
  std::string folder;                        // where `files` are read, as named here
  std::vector<std::string> files;            // paths relative to `folder`
  std::map<std::string, std::string> texts;  // path -> content written by the app
  bool operator==(const WebAssets&) const = default;
};

inline constexpr const char* kWebAssetScheme = "brightfen-asset";
inline std::string webAssetUrl(const std::string& name, const std::string& path = {}) {
  return std::string(kWebAssetScheme) + "://" + name + "/" + path;
}

// Served to every web view from now on; a set of the same name replaces the earlier one.
void serveWebAssets(WebAssets assets);
// The sets served so far, and how many times sets were served (the backend hands on new ones).
std::vector<WebAssets> servedWebAssets();
int webAssetsGeneration();

}  // namespace engine
