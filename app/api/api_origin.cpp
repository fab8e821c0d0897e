#include "app/api/api_origin.h"

#include <optional>
#include <string>

#include "app/config/flavor_config.h"
#include "platform/text/format_error.h"
#include "platform/text/uri_text.h"

namespace app {

namespace {

// "scheme://authority" of an address; none when it cannot be read.
std::optional<std::string> origin(std::string_view url) {
  try {
    auto parts = platform::parseUri(url);
    if (!parts.authority || parts.authority->empty()) return std::nullopt;
    return parts.scheme + "://" + *parts.authority;
  } catch (const platform::FormatError&) {
    return std::nullopt;
  }
}

}  // namespace

bool isApiOrigin(std::string_view url) {
  auto target = origin(url);
  // The first test matters when neither address can be read: two empty optionals compare equal,
  // which would otherwise count as a match. An unreadable base alone never equals a readable
  // target.
  return target && target == origin(FlavorConfig::instance().baseUrl);
}

}  // namespace app
