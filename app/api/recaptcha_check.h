#pragma once

#include <optional>
#include <string>

#include "engine/core/future.h"
#include "engine/views/build_context.h"

namespace app {

// The bot check before a video's details: an invisible dialog over `context` holding the
// verification page, which hands back a token through the "receiveReCaptcha" handler. Waits at
// most 15 s; none when the time runs out. Messages from another origin than the page's, data that
// is not a map, and anything after the first answer are ignored.
engine::Future<std::optional<std::string>> getReCaptchaValue(engine::BuildContext& context);

// The verification page of the current API base: its scheme, host and port, "verify/recaptcha".
std::string reCaptchaPageUrl();

}  // namespace app
