/*
 * Cuts a web address down to its scheme and authority, so a port stays in; text that parseUri
 * rejects yields none instead of an exception.
 */
#include "app/helpers/web_origin.h"

#include "platform/text/format_error.h"
#include "platform/text/uri_text.h"

namespace app {

std::optional<std::string> webOriginOf(const std::string& url) {
  try {
    const platform::UriParts parts = platform::parseUri(url);
    if ((parts.scheme != "http" && parts.scheme != "https") || !parts.authority || parts.authority->empty()) return std::nullopt;
    return parts.scheme + "://" + *parts.authority;
  } catch (const platform::FormatError&) {
    return std::nullopt;
  }
}

}  // namespace app
