/*
 * Counts each read, then settles it by the failure if one is set, else at once, else by parking a
 * completer until the test releases it.
 */
#include "platform/package_info/fake_package_info.h"

namespace platform {

engine::Future<PackageInfo> FakePackageInfo::read() {
  ++reads;
  if (failure) return engine::Future<PackageInfo>::failed(failure);
  if (!answerLater) return engine::Future<PackageInfo>::ready(info);
  engine::Completer<PackageInfo> completer;
  pending_.push_back(completer);
  return completer.future();
}

void FakePackageInfo::answerPending() {
  // The list is taken out first, so a read held while these complete joins the fresh list and not
  // the one being walked.
  auto pending = std::move(pending_);
  pending_.clear();
  for (auto& completer : pending) completer.complete(info);
}

}  // namespace platform
