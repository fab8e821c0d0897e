#pragma once

#include <functional>
#include <string>

#include "engine/core/future.h"

namespace app {

// What the review account sends in place of the student's `Authorization` and `User-ID`.
struct ReviewCredentials {
  std::string authorization;
  std::string userId;
};

// The review account's credentials for the header set. Until the review sign-in installs its
// source, the values cached in FlavorConfig serve, and without them the request fails with
// CustomException("Some error occured").
engine::Future<ReviewCredentials> getReviewCreds();

using ReviewCredentialsSource = std::function<engine::Future<ReviewCredentials>()>;
// An empty source restores the cached-values one.
void setReviewCredentialsSource(ReviewCredentialsSource source);

}  // namespace app
