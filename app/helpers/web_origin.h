#pragma once

#include <optional>
#include <string>

namespace app {

// "scheme://host[:port]" of a web address; none for other schemes or an address without a host.
std::optional<std::string> webOriginOf(const std::string& url);

}  // namespace app
