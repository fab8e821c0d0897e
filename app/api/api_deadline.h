#pragma once

#include <chrono>

#include "engine/core/future.h"
#include "platform/http/http_request.h"
#include "platform/http/http_response.h"

namespace app {

// How long one request to the API may take in all, so that a server trickling its reply cannot
// hold a screen for hours: the settings file's "apiRequestDeadlineSeconds" (whole seconds, 60
// when absent), taken from the settings last loaded. Downloads are not bound by it.
std::chrono::milliseconds apiRequestDeadline();
void setApiRequestDeadline(std::chrono::milliseconds deadline);

// A request to the API: the app's HTTP client, within the deadline.
engine::Future<platform::HttpResponse> sendApiRequest(platform::HttpRequest request);

}  // namespace app
