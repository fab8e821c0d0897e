/*
 * Builds percent-encoded query strings and checks header names and values by character.
 * appendQuery relies on buildQuery, which encodes each name and value through percentEncode, so
 * callers pass raw text; text already encoded would have its '%' escaped again.
 */
#include "platform/http/url.h"

#include <algorithm>

namespace platform {

namespace {

bool isUnreserved(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
         c == '.' || c == '_' || c == '~';
}

}  // namespace

std::string percentEncode(std::string_view text) {
  static constexpr char hex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
  // Unsigned, so that the shift below gives an index from 0 to 15: byte 0xE9 becomes "%E9".
  for (unsigned char c : text) {
    if (isUnreserved(c)) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 0x0F];
    }
  }
  return out;
}

std::string buildQuery(const QueryPairs& pairs) {
  std::string out;
  for (const auto& [name, value] : pairs) {
    if (!out.empty()) out += '&';
    out += percentEncode(name);
    out += '=';
    out += percentEncode(value);
  }
  return out;
}

std::string appendQuery(std::string url, const QueryPairs& pairs) {
  if (pairs.empty()) return url;
  // The fragment is set aside first, so the query lands before it and a '?' inside it is not taken
  // for a query: "/a?x=1#top" with b=2 gives "/a?x=1&b=2#top".
  const auto hash = url.find('#');
  std::string fragment;
  if (hash != std::string::npos) {
    fragment = url.substr(hash);
    url.resize(hash);
  }
  if (url.find('?') == std::string::npos)
    url += '?';
  else if (url.back() != '?' && url.back() != '&')
    url += '&';
  return url + buildQuery(pairs) + fragment;
}

bool isSafeHeaderValue(std::string_view value) {
  return std::none_of(value.begin(), value.end(), [](char c) { return c == '\r' || c == '\n' || c == '\0'; });
}

bool isValidHeaderName(std::string_view name) {
  static constexpr std::string_view extra = "!#$%&'*+-.^_`|~";
  // An empty name is rejected, whereas an empty value passes isSafeHeaderValue.
  return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
    const auto u = static_cast<unsigned char>(c);
    return (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') ||
           extra.find(c) != std::string_view::npos;
  });
}

}  // namespace platform
