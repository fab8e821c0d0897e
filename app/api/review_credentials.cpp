/*
 * Hands out the review credentials from the installed source, or from the flavor config when none
 * is installed. The source is one process-wide value, asked anew at each call; its result is not
 * kept here.
 */
#include "app/api/review_credentials.h"

#include "app/api/network_exceptions.h"
#include "app/config/flavor_config.h"

namespace app {

namespace {

// A function-local static is made at first use, so it does not depend on the start-up order of
// other files.
ReviewCredentialsSource& installed() {
  static ReviewCredentialsSource source;
  return source;
}

engine::Future<ReviewCredentials> cachedCredentials() {
  const auto& config = FlavorConfig::instance();
  // Both values must be present; one alone fails the future, not the call itself.
  if (!config.reviewAuthToken || !config.reviewAuthId)
    return engine::Future<ReviewCredentials>::failed(std::make_exception_ptr(CustomException("Some error occured")));
  return engine::Future<ReviewCredentials>::ready({*config.reviewAuthToken, *config.reviewAuthId});
}

}  // namespace

engine::Future<ReviewCredentials> getReviewCreds() {
  if (installed()) return installed()();
  return cachedCredentials();
}

void setReviewCredentialsSource(ReviewCredentialsSource source) { installed() = std::move(source); }

}  // namespace app
