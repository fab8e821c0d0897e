/*
 * Keeps one process-wide review service, which starts as a desktop version that offers no prompt
 * and opens the store page outside the app.
 */
#include "platform/review/in_app_review.h"

#include "platform/launcher/launcher.h"

namespace platform {

std::string storeListingUrl(const std::string& appStoreId) { return "https://apps.apple.com/app/id" + appStoreId; }

namespace {

class DesktopReview final : public InAppReview {
 public:
  engine::Future<bool> isAvailable() override { return engine::Future<bool>::ready(false); }
  engine::Future<void> requestReview() override { return engine::Future<void>::ready(); }
  engine::Future<void> openStoreListing(std::string appStoreId) override {
    // Built before the wait and kept in the coroutine, since the error text needs it afterwards.
    const std::string url = storeListingUrl(appStoreId);
    const LaunchOutcome outcome = co_await openOutside(url);
    if (outcome != LaunchOutcome::opened) throw StoreListingUnavailable("Could not open " + url);
  }
};

std::shared_ptr<InAppReview>& slot() {
  static std::shared_ptr<InAppReview> review = std::make_shared<DesktopReview>();
  return review;
}

}  // namespace

// Passing null restores the desktop version, so installedInAppReview never returns null. Callers
// holding the earlier object keep it alive.
void installInAppReview(std::shared_ptr<InAppReview> review) { slot() = review ? std::move(review) : std::make_shared<DesktopReview>(); }

std::shared_ptr<InAppReview> installedInAppReview() { return slot(); }

}  // namespace platform
