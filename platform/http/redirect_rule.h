#pragma once

#include <string>
#include <variant>

#include "platform/http/http_request.h"

namespace platform {

// "scheme://host:port" of an address (the default port written out, scheme and host in lower
// case), the unit that redirects and connection limits go by; empty when it cannot be read.
std::string originKey(const std::string& url);

// A redirect that is not followed, and why.
struct RedirectRefused {
  std::string reason;
};

// The request that follows a redirect with `status` (301, 302, 303, 307, 308) to `location`
// (an absolute address), or why it may not be followed:
// - from https to anything else: refused;
// - 303, and 301 or 302 after a POST, go on as a GET without a body (as browsers do); 307 and
//   308 keep the method and the body;
// - to the same scheme, host and port the headers go along; anywhere else none of them do, nor a
//   body: a redirect there that would need the body is refused.
// The request is taken by value: a caller done with it moves it in, and its body is not copied.
std::variant<HttpRequest, RedirectRefused> followRedirect(HttpRequest request, int status, const std::string& location);

}  // namespace platform
