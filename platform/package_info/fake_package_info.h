#pragma once

#include <exception>
#include <optional>
#include <vector>

#include "platform/package_info/package_info.h"

namespace platform {

// A package-information source for tests: answers at once with `info`, or fails with `failure`,
// or (with `answerLater`) holds each read until the test calls `answerPending`.
class FakePackageInfo final : public PackageInfoSource {
 public:
  PackageInfo info;
  std::exception_ptr failure;
  bool answerLater = false;
  int reads = 0;

  engine::Future<PackageInfo> read() override;
  // Answers every held read with the current `info`.
  void answerPending();

 private:
  std::vector<engine::Completer<PackageInfo>> pending_;
};

}  // namespace platform
