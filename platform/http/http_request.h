#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace platform {

// Ordered: the order given is the order on the wire.
using HttpHeaders = std::vector<std::pair<std::string, std::string>>;

enum class HttpMethod { Get, Post, Put, Patch, Delete };

struct FormField {
  std::string name{};
  std::string value{};
};

struct FormFile {
  std::string name{};
  std::filesystem::path path{};
  std::string fileName{};    // the part's file name; the path's own name when empty
  std::string contentType{};  // "application/octet-stream" when empty
};

// "multipart/form-data" with a boundary of libcurl's choosing.
struct MultipartBody {
  std::vector<FormField> fields{};
  std::vector<FormFile> files{};
};

// Bytes sent as they are, under the given content type.
struct RawBody {
  std::string contentType{};
  std::string bytes{};
};

using HttpBody = std::variant<std::monostate, MultipartBody, RawBody>;

// A request may wait `connect` for its connection and then `read` for the first byte of the
// reply (a body going out counts as progress); a server silent for longer fails it as a time-out.
// Once the reply has begun only the minimum rate of HttpLimits holds it to time: big transfers
// are never cut off while their data flows.
struct HttpTimeouts {
  std::chrono::milliseconds connect{10'000};
  std::chrono::milliseconds read{30'000};
};

// What a server may make a request cost. A reply whose body, once decoded, would pass
// `maxBodyBytes` fails (a small compressed reply can unpack to gigabytes); so does a reply that
// averages under `minBytesPerSecond` over a stretch as long as the read time-out (a server
// trickling a byte at a time would otherwise hold it for ever). Downloads and big catalogues set
// larger caps. Nothing caps a whole transfer's time.
struct HttpLimits {
  std::uint64_t maxBodyBytes = 32ull << 20;
  std::uint32_t minBytesPerSecond = 1024;
};

struct HttpRequest {
  HttpMethod method = HttpMethod::Get;
  std::string url{};  // the whole address, query included
  HttpHeaders headers{};
  HttpBody body{};
  std::optional<HttpTimeouts> timeouts{};  // the client's defaults when absent
  std::optional<HttpLimits> limits{};      // the client's defaults when absent
};

}  // namespace platform
