#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

using QueryPairs = std::vector<std::pair<std::string, std::string>>;

// RFC 3986 percent-encoding: everything but the unreserved characters is escaped, so the result
// is safe both as a query value and as a single path piece.
std::string percentEncode(std::string_view text);

// "a=1&b=x%20y" in the given order; names and values are encoded.
std::string buildQuery(const QueryPairs& pairs);

// Adds an encoded query to an address that may already carry one.
std::string appendQuery(std::string url, const QueryPairs& pairs);

// A header value from outside data must not be able to end its line and start another one.
bool isSafeHeaderValue(std::string_view value);
// Header names are HTTP tokens.
bool isValidHeaderName(std::string_view name);

}  // namespace platform
