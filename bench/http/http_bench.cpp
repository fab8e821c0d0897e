// 200 concurrent GETs of one small JSON reply from the devserver over loopback: through the
// platform's HTTP client as the app's API requests go, and through plain libcurl
// doing the same work: the same address and headers, one multi handle kept from round to round,
// at most 16 transfers under way at a time as the client allows one host (the next one added as
// one ends, so both sides keep the same 16 connections busy), a new easy handle per request, and
// each JSON reply decoded (into the same kind of value the client gives) as it ends, since the app
// reads every API reply's JSON and a plain libcurl app would have to decode it too.
// Both sides are warm before the first timed round: connections open, the transfer thread and
// the server's threads running.
//
// Rounds alternate which side goes first; each order has its own medians and ratio (client time
// over libcurl time), so a result that depends on the order shows. Goal: at most 1.1 in both.
#include <curl/curl.h>
#include <fmt/core.h>

#include <nlohmann/json.hpp>

#include <chrono>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/support/bench_clip.h"
#include "bench/support/rounds.h"
#include "devserver/backend_settings.h"
#include "devserver/dev_server.h"
#include "engine/core/fake_event_loop.h"
#include "platform/cipher/cipher.h"
#include "platform/http/http_client.h"
#include "platform/http/http_response.h"

namespace {

constexpr int kRequests = 200;
constexpr long kConnections = 16;
constexpr int kRoundsPerOrder = 250;
constexpr double kGoal = 1.1;

using bench_support::Clock;
using bench_support::since;

// The headers the app's API requests carry, with a request token the devserver accepts.
platform::HttpHeaders apiHeaders() {
  const auto settings = devserver::BackendSettings::load(devserver::DevServerOptions::defaultDataDir() / "backend.json");
  const std::string token = platform::base64Encode(platform::aes128CbcEncrypt(
      settings.cipherKey, platform::base64Decode(settings.cipherIv), R"({"timestamp":"1705311000000","is_ios":"1"})"));
  return {{"Auth-Key", settings.authKey}, {"Client-Service", settings.clientService},
          {"Authorization", ""},          {"User-ID", ""},
          {"ios_token", token},           {"x-tenant-app-version", "123"},
          {"Device-Type", "ios"}};
}

class Sides {
 public:
  Sides() {
    server_.start();
    url_ = server_.apiBaseUrl() + "get/institute";
    headers_ = apiHeaders();
    curl_multi_setopt(multi_, CURLMOPT_MAX_HOST_CONNECTIONS, kConnections);
    // The client's engine keeps this many open between bursts, as libcurl would not by itself.
    curl_multi_setopt(multi_, CURLMOPT_MAXCONNECTS, 64L);
  }
  ~Sides() { curl_multi_cleanup(multi_); }

  double viaClient() {
    const auto start = Clock::now();
    std::vector<engine::Future<platform::HttpResponse>> replies;
    replies.reserve(kRequests);
    for (int i = 0; i < kRequests; ++i)
      replies.push_back(platform::HttpClient::shared().send({.url = url_, .headers = headers_}));
    std::size_t ready = 0;
    loop_.runUntil([&] {
      while (ready < replies.size() && replies[ready].isReady()) ++ready;
      return ready == replies.size();
    });
    const double seconds = since(start);
    for (auto& reply : replies) {
      const platform::HttpResponse response = reply.get();
      if (response.status != 200 || !response.json) throw std::runtime_error("a client request failed");
    }
    return seconds;
  }

  // As the client does: at most 16 transfers under way, the next one added as one ends, each on
  // a new easy handle.
  double viaPlainCurl() {
    const auto start = Clock::now();
    curl_slist* list = nullptr;
    for (const auto& [name, value] : headers_) list = curl_slist_append(list, (value.empty() ? name + ";" : name + ": " + value).c_str());
    std::vector<std::string> bodies(kRequests);
    std::vector<nlohmann::ordered_json> decoded(kRequests);  // kept to the end, as the client's replies are
    int added = 0, ended = 0, failed = 0;
    auto addNext = [&] {
      CURL* e = curl_easy_init();
      curl_easy_setopt(e, CURLOPT_URL, url_.c_str());
      curl_easy_setopt(e, CURLOPT_HTTPHEADER, list);
      curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
      curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");
      curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, keepBody);
      curl_easy_setopt(e, CURLOPT_WRITEDATA, &bodies[added]);
      curl_easy_setopt(e, CURLOPT_PRIVATE, static_cast<void*>(&bodies[added]));
      ++added;
      curl_multi_add_handle(multi_, e);
    };
    while (added < kConnections) addNext();
    while (ended < kRequests) {
      int running = 0;
      curl_multi_perform(multi_, &running);
      int left = 0;
      while (CURLMsg* msg = curl_multi_info_read(multi_, &left)) {
        if (msg->msg != CURLMSG_DONE) continue;
        CURL* e = msg->easy_handle;
        long status = 0;
        void* body = nullptr;
        char* type = nullptr;
        curl_easy_getinfo(e, CURLINFO_RESPONSE_CODE, &status);
        curl_easy_getinfo(e, CURLINFO_PRIVATE, &body);
        curl_easy_getinfo(e, CURLINFO_CONTENT_TYPE, &type);
        auto& json = decoded[static_cast<std::string*>(body) - bodies.data()];
        if (type && platform::isJsonContentType(type)) json = nlohmann::ordered_json::parse(*static_cast<std::string*>(body), nullptr, /*allow_exceptions=*/false);
        failed += msg->data.result != CURLE_OK || status != 200 || json.is_null() || json.is_discarded();
        curl_multi_remove_handle(multi_, e);
        curl_easy_cleanup(e);
        ++ended;
        if (added < kRequests) addNext();
      }
      if (ended < kRequests) curl_multi_poll(multi_, nullptr, 0, 1000, nullptr);
    }
    curl_slist_free_all(list);
    const double seconds = since(start);
    if (failed) throw std::runtime_error("a plain libcurl request failed");
    return seconds;
  }

 private:
  static size_t keepBody(char* data, size_t size, size_t count, void* body) {
    static_cast<std::string*>(body)->append(data, size * count);
    return size * count;
  }

  engine::FakeEventLoop loop_;
  devserver::DevServer server_;
  std::string url_;
  platform::HttpHeaders headers_;
  CURLM* multi_ = curl_multi_init();
};

// The ratio is the median of the rounds' own ratios: the two sides of a round meet the same load
// on a shared machine, where the load drifts from round to round.
void report(const char* order, const std::vector<double>& client, const std::vector<double>& plain) {
  using bench_support::describeMs;
  fmt::print("  {}:\n    {}\n    {}\n    ratio client/libcurl {:.2f} (goal at most {:.2f})\n", order, describeMs("client", client),
             describeMs("plain libcurl", plain), bench_support::pairedRatios(client, plain).median, kGoal);
}

}  // namespace

int main() {
  Sides sides;
  // Two rounds each before timing: connections open on both sides, every thread started.
  for (int i = 0; i < 2; ++i) {
    sides.viaClient();
    sides.viaPlainCurl();
  }
  std::vector<double> client[2], plain[2];  // [0]: the client went first; [1]: libcurl did
  for (int round = 0; round < 2 * kRoundsPerOrder; ++round) {
    if (round % 2 == 0) {
      client[0].push_back(sides.viaClient());
      plain[0].push_back(sides.viaPlainCurl());
    } else {
      plain[1].push_back(sides.viaPlainCurl());
      client[1].push_back(sides.viaClient());
    }
  }
  fmt::print("{} concurrent GETs over loopback, {} connections, warm:\n", kRequests, kConnections);
  report("client first", client[0], plain[0]);
  report("libcurl first", client[1], plain[1]);
  return 0;
}
