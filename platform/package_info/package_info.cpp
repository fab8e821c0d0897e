/*
 * Serves the app's name and version through a replaceable source kept in one shared slot, which
 * starts out with values the build supplies as macros, and sends each read to whichever source is
 * installed at that moment.
 */
#include "platform/package_info/package_info.h"

namespace platform {

namespace {

class CompiledSource final : public PackageInfoSource {
 public:
  engine::Future<PackageInfo> read() override { return engine::Future<PackageInfo>::ready(compiledPackageInfo()); }
};

// Returned by reference so that install and reset can assign through it. The static is built on
// first use, so callers do not depend on initialisation order across files.
std::shared_ptr<PackageInfoSource>& installed() {
  static std::shared_ptr<PackageInfoSource> source = std::make_shared<CompiledSource>();
  return source;
}

}  // namespace

PackageInfo compiledPackageInfo() {
  return {.appName = BRIGHTFEN_APP_NAME,
          .packageName = BRIGHTFEN_PACKAGE_NAME,
          .version = BRIGHTFEN_APP_VERSION,
          .buildNumber = BRIGHTFEN_BUILD_NUMBER};
}

engine::Future<PackageInfo> packageInfoFromPlatform() { return installed()->read(); }

void installPackageInfoSource(std::shared_ptr<PackageInfoSource> source) { installed() = std::move(source); }

void resetPackageInfoSource() { installed() = std::make_shared<CompiledSource>(); }

}  // namespace platform
