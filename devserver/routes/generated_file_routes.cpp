#include <algorithm>
#include <charconv>
#include <string>

#include "devserver/generated_files.h"
#include "devserver/routes/routes.h"

namespace devserver {

namespace {

constexpr std::size_t kChunk = 64 * 1024;
// Bigger files than this are not worth making on the fly.
constexpr std::uint64_t kMaxSize = 1ull << 30;
// A held transfer that nobody releases gives up, so a forgotten hold cannot hang a demo.
constexpr std::chrono::milliseconds kHoldLimit{30'000};

std::optional<std::uint64_t> number(const std::string& text) {
  std::uint64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return value;
}

std::optional<std::uint64_t> query(const httplib::Request& req, const char* name) {
  if (!req.has_param(name)) return std::nullopt;
  return number(req.get_param_value(name));
}

}  // namespace

void addGeneratedFileRoutes(RouteContext& context, GeneratedFiles& files) {
  // /files/generated/<size>.bin: <size> bytes of the seed's pattern, with Range support.
  // ?seed=S picks another pattern; ?hold_at=N stops after byte N until the test releases the
  // gate; ?drop_at=N closes the connection when byte N is reached.
  context.server.Get(R"(/files/generated/(\d+)\.bin)", [&files](const httplib::Request& req, httplib::Response& res) {
    files.record({req.path, req.get_header_value("Range")});
    const auto size = number(req.matches[1]);
    if (!size || *size > kMaxSize) {
      res.status = 404;
      res.set_content("No such file", "text/plain");
      return;
    }
    const std::uint64_t seed = query(req, "seed").value_or(0);
    const auto holdAt = query(req, "hold_at");
    const auto dropAt = query(req, "drop_at");
    res.set_header("ETag", "\"generated-" + std::to_string(*size) + "-" + std::to_string(seed) + "\"");
    res.set_content_provider(
        static_cast<std::size_t>(*size), "application/octet-stream",
        [&files, seed, holdAt, dropAt](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
          std::size_t count = std::min(length, kChunk);
          bool hold = false;
          bool drop = false;
          if (holdAt && offset < *holdAt && *holdAt <= offset + count) {
            count = static_cast<std::size_t>(*holdAt - offset);
            hold = true;
          }
          if (dropAt && offset < *dropAt && *dropAt <= offset + count) {
            count = static_cast<std::size_t>(*dropAt - offset);
            drop = true;
          }
          if (count > 0) {
            const std::string bytes = generatedBytes(seed, offset, count);
            if (!sink.write(bytes.data(), bytes.size())) return false;
          }
          if (drop) return false;  // the connection closes short of the promised length
          if (hold) files.waitAtGate(kHoldLimit);
          return true;
        });
  });
}

}  // namespace devserver
