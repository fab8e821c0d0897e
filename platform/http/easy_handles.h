#pragma once

#include "platform/http/lazy_curl.h"

namespace platform::easy_handles {

// libcurl handles kept from one request to the next: making a handle (and its buffers) and
// freeing it again cost a small request more than setting it up does. Any thread may take or
// give one.

// A handle with libcurl's defaults; null when libcurl cannot make one.
CURL* take();

// The handle's request is over: it is reset for the next one, or freed when enough are kept.
void give(CURL* easy);

}  // namespace platform::easy_handles
