/*
 * Splits an address into parts, gives each part one normal spelling and joins them again.
 * parseUri() takes off the scheme, the fragment, the query and the authority in that order, and
 * what remains is the path. Most text passes through normalizePart(), which asks allowedIn() what
 * may stand unescaped in the part at hand. Scheme and authority have their own functions, which
 * throw FormatError quoting the whole address. toString() puts the delimiters back, and buildUri()
 * reuses the same steps for pieces given separately.
 */
#include "platform/text/uri_text.h"

#include <algorithm>
#include <vector>

#include <fmt/format.h>

#include "platform/text/format_error.h"

namespace platform {

namespace {

// These tests cover ASCII alone and ignore the locale, unlike std::isalpha. The bytes of a
// multi-byte character match none of them, so normalizePart() escapes them.
bool isAlpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isHex(char c) { return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }
// Needs a character that passed isHex(). Setting bit 0x20 lowers a letter, so 'F' gives 'f' - 'a'
// + 10 = 15.
int hexValue(char c) { return isDigit(c) ? c - '0' : (c | 0x20) - 'a' + 10; }
char lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; }

bool isUnreserved(char c) { return isAlpha(c) || isDigit(c) || c == '-' || c == '.' || c == '_' || c == '~'; }
// The view leaves out the literal's closing NUL, so a NUL byte is not found here and gets escaped.
bool isSubDelimiter(char c) { return std::string_view("!$&'()*+,;=").find(c) != std::string_view::npos; }

enum class Part { path, query, userInfo, host };

// What is refused here would end the part or start another one when read back: "?" becomes %3F in
// a path but may stand in a query. "%" is in no set, because normalizePart() deals with it first.
bool allowedIn(Part part, char c) {
  if (isUnreserved(c) || isSubDelimiter(c)) return true;
  switch (part) {
    case Part::path: return c == ':' || c == '@' || c == '/';
    case Part::query: return c == ':' || c == '@' || c == '/' || c == '?';
    case Part::userInfo: return c == ':';
    case Part::host: return false;
  }
  return false;
}

// The byte is unsigned so that values from 0x80 up print as two digits, 0xC3 as %C3; a negative
// char would not.
void appendEscape(std::string& out, unsigned char byte) { out += fmt::format("%{:02X}", byte); }

// Keeps allowed characters and valid escapes (decoding those of unreserved characters), and
// escapes everything else; a "%" that starts no valid escape becomes %25.
std::string normalizePart(std::string_view text, Part part, bool lowerCase = false) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '%') {
      // Both digits must lie inside the text: a closing "%4" takes the other branch and comes out
      // as "%254".
      if (i + 2 < text.size() && isHex(text[i + 1]) && isHex(text[i + 2])) {
        const char decoded = static_cast<char>(hexValue(text[i + 1]) * 16 + hexValue(text[i + 2]));
        // "%7e" becomes "~", but "%2f" stays an escape, written "%2F", since decoding it would
        // turn data into a delimiter. "%25" also stays, so a second pass changes nothing.
        if (isUnreserved(decoded))
          out += lowerCase ? lower(decoded) : decoded;
        else
          appendEscape(out, static_cast<unsigned char>(decoded));
        i += 2;
      } else {
        out += "%25";
      }
    } else if (allowedIn(part, c)) {
      out += lowerCase ? lower(c) : c;
    } else {
      appendEscape(out, static_cast<unsigned char>(c));
    }
  }
  return out;
}

// Needs a path that starts with "/". The segments form a stack: "/a/b/../c" pushes a and b, pops
// b, pushes c and gives "/a/c". A ".." with nothing left to pop is dropped.
std::string removeDotSegments(std::string_view path) {
  std::vector<std::string_view> segments;
  std::size_t at = 1;  // past the leading "/"
  bool trailingSlash = false;
  // With `<=` a path ending in "/" yields a last empty segment, which writes that slash back: in
  // "/a/" `at` reaches 3, the size, and "" is pushed.
  while (at <= path.size()) {
    const std::size_t end = std::min(path.find('/', at), path.size());
    const std::string_view segment = path.substr(at, end - at);
    trailingSlash = false;
    if (segment == "..") {
      if (!segments.empty()) segments.pop_back();
      trailingSlash = true;
    } else if (segment == ".") {
      trailingSlash = true;
    } else {
      segments.push_back(segment);
    }
    at = end + 1;
  }
  std::string out;
  for (const auto& segment : segments) {
    out += '/';
    out += segment;
  }
  // A closing "." or ".." stands for a folder, so "/a/b/.." becomes "/a/" and "/a/.." becomes "/".
  if (trailingSlash || out.empty()) out += '/';
  return out;
}

std::string normalizeScheme(std::string_view scheme, std::string_view whole) {
  if (scheme.empty()) throw FormatError(fmt::format("Invalid empty scheme: \"{}\"", whole));
  if (!isAlpha(scheme[0])) throw FormatError(fmt::format("Scheme not starting with alphabetic character: \"{}\"", whole));
  std::string out;
  for (const char c : scheme) {
    if (!(isAlpha(c) || isDigit(c) || c == '+' || c == '-' || c == '.'))
      throw FormatError(fmt::format("Illegal scheme character: \"{}\"", whole));
    out += lower(c);
  }
  return out;
}

// `scheme` must already be in lower case for the default port test to match, so parseUri()
// normalises it first.
std::string normalizeAuthority(std::string_view authority, std::string_view scheme, std::string_view whole) {
  std::string out;
  // The last "@" ends the user info; an earlier one belongs to it and is escaped, so "a@b@host"
  // becomes "a%40b@host".
  const std::size_t at = authority.rfind('@');
  if (at != std::string_view::npos) {
    out = normalizePart(authority.substr(0, at), Part::userInfo) + "@";
    authority.remove_prefix(at + 1);
  }
  std::string_view host = authority;
  std::optional<std::string_view> port;
  // The brackets keep an IPv6 literal's own colons apart from the port's, so a port is looked for
  // only after "]".
  if (!host.empty() && host[0] == '[') {
    const std::size_t close = host.find(']');
    if (close == std::string_view::npos) throw FormatError(fmt::format("Missing end `]` to match `[` in host: \"{}\"", whole));
    const std::string_view literal = host.substr(1, close - 1);
    for (const char c : literal)
      if (!(isHex(c) || c == ':' || c == '.')) throw FormatError(fmt::format("Illegal IPv6 address: \"{}\"", whole));
    if (close + 1 < host.size()) {
      if (host[close + 1] != ':') throw FormatError(fmt::format("Invalid host: \"{}\"", whole));
      port = host.substr(close + 2);
    }
    out += "[";
    for (const char c : literal) out += lower(c);
    out += "]";
  } else {
    const std::size_t colon = host.rfind(':');
    if (colon != std::string_view::npos) {
      port = host.substr(colon + 1);
      host = host.substr(0, colon);
    }
    out += normalizePart(host, Part::host, true);
  }
  // An empty port, as in "host:", is dropped together with its colon.
  if (port && !port->empty()) {
    for (const char c : *port)
      if (!isDigit(c)) throw FormatError(fmt::format("Invalid port: \"{}\"", whole));
    // Handled as text, so a long number cannot overflow. For http "0080" becomes "80" and is then
    // left out; the size test keeps one digit of "000".
    std::string_view digits = *port;
    while (digits.size() > 1 && digits[0] == '0') digits.remove_prefix(1);
    const bool isDefault = (scheme == "http" && digits == "80") || (scheme == "https" && digits == "443");
    if (!isDefault) out += fmt::format(":{}", digits);
  }
  return out;
}

}  // namespace

// "%" is encoded as well, so text that already holds escapes is escaped again: "%20" becomes
// "%2520".
std::string encodeUriComponent(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    if (isAlpha(c) || isDigit(c) || std::string_view("-_.!~*'()").find(c) != std::string_view::npos)
      out += c;
    else
      appendEscape(out, static_cast<unsigned char>(c));
  }
  return out;
}

UriParts parseUri(std::string_view text) {
  UriParts parts;
  std::string_view rest = text;

  // A ":" ends a scheme only when no "/", "?" or "#" comes before it: "a/b:c" has no scheme, while
  // ":x" has an empty one and throws.
  const std::size_t schemeEnd = rest.find_first_of(":/?#");
  if (schemeEnd != std::string_view::npos && rest[schemeEnd] == ':') {
    parts.scheme = normalizeScheme(rest.substr(0, schemeEnd), text);
    rest.remove_prefix(schemeEnd + 1);
  }

  // The fragment is cut off before the query because it may hold a "?" itself: in "p#a?b" there is
  // no query.
  const std::size_t fragmentAt = rest.find('#');
  if (fragmentAt != std::string_view::npos) {
    parts.fragment = normalizePart(rest.substr(fragmentAt + 1), Part::query);
    rest = rest.substr(0, fragmentAt);
  }
  const std::size_t queryAt = rest.find('?');
  if (queryAt != std::string_view::npos) {
    parts.query = normalizePart(rest.substr(queryAt + 1), Part::query);
    rest = rest.substr(0, queryAt);
  }
  if (rest.substr(0, 2) == "//") {
    rest.remove_prefix(2);
    const std::size_t pathAt = std::min(rest.find('/'), rest.size());
    parts.authority = normalizeAuthority(rest.substr(0, pathAt), parts.scheme, text);
    rest.remove_prefix(pathAt);
  }
  parts.path = normalizePart(rest, Part::path);
  // Runs after the escapes are decoded, so "%2e%2e" counts as "..". Without a scheme the dot
  // segments stay, as in "../a".
  if (!parts.scheme.empty() && !parts.path.empty() && parts.path[0] == '/') parts.path = removeDotSegments(parts.path);
  return parts;
}

std::string toString(const UriParts& parts) {
  std::string out;
  if (!parts.scheme.empty()) out += parts.scheme + ":";
  if (parts.authority) out += "//" + *parts.authority;
  out += parts.path;
  if (parts.query) out += "?" + *parts.query;
  if (parts.fragment) out += "#" + *parts.fragment;
  return out;
}

std::string normalizeUri(std::string_view text) { return toString(parseUri(text)); }

// A "?" or "#" inside `path` is escaped and cannot start another part. The scheme is passed twice
// because there is no whole address for the error message to quote.
std::string buildUri(std::string_view scheme, std::string_view path, std::optional<std::string_view> query) {
  UriParts parts;
  parts.scheme = normalizeScheme(scheme, scheme);
  parts.path = normalizePart(path, Part::path);
  if (query) parts.query = normalizePart(*query, Part::query);
  return toString(parts);
}

}  // namespace platform
