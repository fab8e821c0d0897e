/*
 * Checks that the app's identity comes from the values compiled in, that an installed source
 * replaces them, and that a reset brings them back. Each read is a future that is taken after the
 * loop has run idle.
 */
#include "platform/package_info/package_info.h"

#include <gtest/gtest.h>

#include "engine/core/fake_event_loop.h"
#include "platform/package_info/fake_package_info.h"

namespace platform {
namespace {

TEST(PackageInfoTest, CompiledInIdentityUntilATestInstallsAnother) {
  engine::FakeEventLoop loop;
  auto compiled = packageInfoFromPlatform();
  loop.runUntilIdle();
  const auto info = compiled.get();
  EXPECT_EQ(info.packageName, "com.brightfen.app");
  EXPECT_FALSE(info.version.empty());
  EXPECT_EQ(info.version, compiledPackageInfo().version);

  auto fake = std::make_shared<FakePackageInfo>();
  fake->info.version = "4.5.6";
  installPackageInfoSource(fake);
  auto faked = packageInfoFromPlatform();
  loop.runUntilIdle();
  EXPECT_EQ(faked.get().version, "4.5.6");
  EXPECT_EQ(fake->reads, 1);

  // The source is shared by the whole process, so a fake left in place would reach later tests.
  resetPackageInfoSource();
  auto back = packageInfoFromPlatform();
  loop.runUntilIdle();
  EXPECT_EQ(back.get().version, info.version);
}

}  // namespace
}  // namespace platform
