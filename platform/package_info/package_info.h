#pragma once

#include <memory>
#include <string>

#include "engine/core/future.h"

namespace platform {

// What the platform knows about the installed app.
struct PackageInfo {
  std::string appName;
  std::string packageName;
  std::string version;  // e.g. "1.2.3"
  std::string buildNumber;
};

class PackageInfoSource {
 public:
  virtual ~PackageInfoSource() = default;
  virtual engine::Future<PackageInfo> read() = 0;
};

// The installed source: the values compiled into this build unless a test installed another.
engine::Future<PackageInfo> packageInfoFromPlatform();
void installPackageInfoSource(std::shared_ptr<PackageInfoSource> source);
// Puts the compiled-in source back.
void resetPackageInfoSource();

// The compiled-in values of this build.
PackageInfo compiledPackageInfo();

}  // namespace platform
