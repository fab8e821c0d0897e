/*
 * Decides whether a redirect may be followed and builds the request that follows it. Both
 * addresses are reduced by libcurl's URL parser to an Origin, and comparing the two decides
 * whether headers and body may go along. originKey writes the same Origin as text, so both treat
 * two addresses as alike on the same terms.
 */
#include "platform/http/redirect_rule.h"

#include <algorithm>
#include <cctype>
#include <memory>
#include <optional>

#include "platform/http/lazy_curl.h"

namespace platform {

namespace {

struct Origin {
  std::string scheme, host, port;
  bool operator==(const Origin&) const = default;
};

std::string lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

std::optional<Origin> originOf(const std::string& url) {
  std::unique_ptr<CURLU, decltype(&lazy_curl::curl_url_cleanup)> handle(lazy_curl::curl_url(), lazy_curl::curl_url_cleanup);
  // With no flags set, a relative address or a scheme libcurl does not support fails here, and
  // followRedirect then refuses the redirect.
  if (!handle || lazy_curl::curl_url_set(handle.get(), CURLUPART_URL, url.c_str(), 0) != CURLUE_OK) return std::nullopt;
  auto part = [&](CURLUPart which, unsigned int flags) -> std::optional<std::string> {
    char* value = nullptr;
    if (lazy_curl::curl_url_get(handle.get(), which, &value, flags) != CURLUE_OK) return std::nullopt;
    std::string text(value);
    lazy_curl::curl_free(value);
    return text;
  };
  auto scheme = part(CURLUPART_SCHEME, 0);
  auto host = part(CURLUPART_HOST, 0);
  auto port = part(CURLUPART_PORT, CURLU_DEFAULT_PORT);
  if (!scheme || !host || !port) return std::nullopt;
  return Origin{lower(*scheme), lower(*host), *port};
}

bool hasBody(const HttpRequest& request) { return !std::holds_alternative<std::monostate>(request.body); }

}  // namespace

std::string originKey(const std::string& url) {
  const auto origin = originOf(url);
  return origin ? origin->scheme + "://" + origin->host + ":" + origin->port : std::string();
}

std::variant<HttpRequest, RedirectRefused> followRedirect(HttpRequest request, int status, const std::string& location) {
  const auto from = originOf(request.url);
  const auto to = originOf(location);
  if (!from || !to) return RedirectRefused{"a redirect to an address that cannot be read"};
  if (from->scheme == "https" && to->scheme != "https") return RedirectRefused{"a redirect from https to " + to->scheme};

  HttpRequest next = std::move(request);
  next.url = location;
  // Done before the origins are compared: a POST answered with 302 has lost its body by then and
  // may go to another host, while one with a body answered with 307 is refused there.
  if (status == 303 || ((status == 301 || status == 302) && next.method == HttpMethod::Post)) {
    next.method = HttpMethod::Get;
    next.body = std::monostate{};
  }
  if (*from == *to) return next;

  // Another host: what the app sends its own server stays behind.
  if (hasBody(next)) return RedirectRefused{"a redirect to " + to->host + " that would need the request's body"};
  next.headers.clear();
  return next;
}

}  // namespace platform
