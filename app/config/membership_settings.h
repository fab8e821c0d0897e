#pragma once

#include <string>

namespace app {

// The channel-membership settings of the edition that links memberships.
// The review account's phone number: its bonus episodes are the built-in sample.
std::string reviewAccountPhone();
// The membership service, which hosts the page "/get/youtube-data": beside the API, under
// "/membership" of its origin.
std::string membershipServiceUrl();
// The API base address's scheme, host and port ("http://127.0.0.1:8787").
std::string apiBaseOrigin();

}  // namespace app
