#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace app {

// The app's debug log. Release builds write nothing (the line is built by the caller and
// dropped); debug builds write each line with secret values masked.
#ifdef NDEBUG
inline void dLog(std::string_view) {}
#else
void dLog(std::string_view message);
#endif

// Replaces the value after every key that names a secret (passwords, OTPs, tokens, client keys,
// `Authorization`, `ios_token`, `X-Recaptcha-Token` …) with "***". Keys are recognised in the
// shapes the app logs: `key: value`, `"key": "value"` and `key=value`.
std::string maskSecrets(std::string_view text);

// Where debug lines go (stderr by default); tests capture them. An empty sink restores stderr.
using LogSink = std::function<void(const std::string& line)>;
void setLogSink(LogSink sink);

}  // namespace app
