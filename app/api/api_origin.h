#pragma once

#include <string_view>

namespace app {

// Whether `url` is on the current API base's own scheme, host and port. The app's token and
// client key are for its own API only: an address handed out by a reply may point anywhere.
bool isApiOrigin(std::string_view url);

}  // namespace app
