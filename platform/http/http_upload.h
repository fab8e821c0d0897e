#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

#include "engine/core/future.h"
#include "platform/http/http_request.h"
#include "platform/http/http_response.h"

namespace platform {

// How much of a file has gone out.
struct HttpProgress {
  std::uint64_t sent = 0;
  std::uint64_t total = 0;
};

inline constexpr std::uint64_t kProgressStep = 1u << 20;

// A body that is a file's bytes, read from the disk a piece at a time on the transfer thread as
// they go out: never whole in memory, never read on the sending loop.
struct FileBody {
  std::string contentType{};
  std::filesystem::path path{};
};

// HttpClient::shared().send of `request` with `file` as its body (the request's own is not
// sent); a file that cannot be read fails it before anything goes. `onProgress`, when given, is
// told on the sending loop, before the reply, each time another hundredth of the file (and at
// least kProgressStep bytes) has gone and once all of it has; a file under kProgressStep is
// never reported.
engine::Future<HttpResponse> sendFile(HttpRequest request, FileBody file, std::function<void(HttpProgress)> onProgress = {});

}  // namespace platform
