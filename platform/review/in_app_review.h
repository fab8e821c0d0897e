#pragma once

#include <memory>
#include <stdexcept>
#include <string>

#include "engine/core/future.h"

namespace platform {

class StoreListingUnavailable : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The app's page in the store, by its store id.
std::string storeListingUrl(const std::string& appStoreId);

// The store's rating prompt. A desktop has no prompt inside the app: rating opens the store's
// page of the app in the browser.
class InAppReview {
 public:
  virtual ~InAppReview() = default;
  virtual engine::Future<bool> isAvailable() = 0;
  virtual engine::Future<void> requestReview() = 0;
  // Fails with StoreListingUnavailable when the page cannot be opened.
  virtual engine::Future<void> openStoreListing(std::string appStoreId) = 0;
};

// The desktop's: no prompt, the listing through the launcher. Replaceable for tests.
void installInAppReview(std::shared_ptr<InAppReview> review);
std::shared_ptr<InAppReview> installedInAppReview();

}  // namespace platform
