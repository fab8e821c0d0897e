#pragma once

#include <functional>
#include <string>

#include "app/models/auth/user_profile.h"
#include "engine/core/future.h"

namespace app::storage {

// What the store needs of other parts of the app, which install it at start (the store is
// built before them). A service that is not installed makes the operation that needs it fail.
struct LocalRepoServices {
  // Deciphers the stored CD value (the API layer's cipher).
  std::function<std::string(const std::string& cipherText)> decrypt = {};
  // Fetches the profile from the back-end ({userid}) when none is stored.
  std::function<engine::Future<models::UserProfile>(std::string userId)> fetchUserProfile = {};
  // The guest and tester checks, run after the stored user has changed.
  std::function<engine::Future<void>()> afterUserDataUpdate = {};
};

void installLocalRepoServices(LocalRepoServices services);
const LocalRepoServices& localRepoServices();

}  // namespace app::storage
