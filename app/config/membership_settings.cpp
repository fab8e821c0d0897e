/*
 * Builds the membership address from the current edition's API base address, read anew on each
 * call.
 */
#include "app/config/membership_settings.h"

#include "app/config/edition_settings.h"

namespace app {

std::string reviewAccountPhone() { return "9000000999"; }

std::string membershipServiceUrl() { return apiBaseOrigin() + "/membership"; }

std::string apiBaseOrigin() {
  std::string origin = EditionSettings::current().apiBaseUrl;
  if (auto scheme = origin.find("://"); scheme != std::string::npos)
    if (auto slash = origin.find('/', scheme + 3); slash != std::string::npos) origin.resize(slash);
  return origin;
}

}  // namespace app
