#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Addresses (URIs) as text, with the script languages' Uri rules.

// Every byte outside A-Z a-z 0-9 - _ . ! ~ * ' ( ) as %XX (UTF-8), like encodeURIComponent.
std::string encodeUriComponent(std::string_view text);

// The parts of an address. Absent parts are empty; `query` and `fragment` distinguish "absent"
// from "present but empty".
struct UriParts {
  std::string scheme;  // lower case
  std::optional<std::string> authority;  // user info, host and port as written back
  std::string path;
  std::optional<std::string> query;
  std::optional<std::string> fragment;
};

// Parses an address and writes each part in normal form: scheme and host in lower case,
// characters that may not appear in a part percent-encoded (a blank becomes %20), escapes of
// unreserved characters decoded, the default port of http and https dropped and "." and ".."
// segments of absolute paths resolved. Throws FormatError for an address that cannot be parsed
// (a bad scheme character, an empty scheme, a port that is not a number, a broken IP literal).
UriParts parseUri(std::string_view text);
std::string toString(const UriParts& parts);
// parseUri then toString.
std::string normalizeUri(std::string_view text);

// An address built from its parts, each normalised as parseUri does: buildUri("tel", "+91 98")
// is "tel:+91%2098".
std::string buildUri(std::string_view scheme, std::string_view path,
                     std::optional<std::string_view> query = std::nullopt);

}  // namespace platform
