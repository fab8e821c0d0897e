// 200 concurrent GETs against the devserver, through MainNetworkClient and through plain
// libcurl (one multi handle, same connection limit) in the same run, in turns. The "ratio"
// counter is median client time over median plain time, and the pairs' ratios are also given by
// which side went first, to show the result does not depend on the order; the goal is at most 1.3.
#include <benchmark/benchmark.h>
#include <curl/curl.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>

#include "app/api/main_network_client.h"
#include "app/config/edition_settings.h"
#include "app/config/flavor_config.h"
#include "app/flavors/main/main_brightfen.h"
#include "devserver/dev_server.h"
#include "engine/core/fake_event_loop.h"

namespace {

constexpr int kRequests = 200;
constexpr const char* kPath = "get/institute";

struct World {
  engine::FakeEventLoop loop;
  devserver::DevServer server;
  app::MainNetworkClient client;
  platform::HttpHeaders headers;
  CURLM* multi = curl_multi_init();

  World() {
    server.start();
    const auto home = std::filesystem::temp_directory_path() / "bf-http-bench";
    std::filesystem::create_directories(home);
    ::setenv("XDG_DATA_HOME", home.c_str(), 1);
    auto settings = app::EditionSettings::load(std::filesystem::path(BF_SOURCE_DIR) / "editions/brightfen/settings.json", {});
    settings.apiBaseUrl = server.apiBaseUrl();
    settings.testPassBaseUrl = server.testPassBaseUrl();
    app::EditionSettings::install(settings);
    auto values = app::flavors::brightfenConfig(settings);
    values.appVersion = 123;
    app::FlavorConfig::create(std::move(values));
    auto f = client.getHeaders();
    loop.runUntil([&] { return f.isReady(); });
    headers = f.get();
    curl_multi_setopt(multi, CURLMOPT_MAX_HOST_CONNECTIONS, 16L);
  }

  double viaClient() {
    const auto start = std::chrono::steady_clock::now();
    std::vector<engine::Future<platform::HttpResponse>> replies;
    replies.reserve(kRequests);
    for (int i = 0; i < kRequests; ++i) replies.push_back(client.request(app::RequestType::GET, kPath));
    loop.runUntil([&] { return std::all_of(replies.begin(), replies.end(), [](auto& r) { return r.isReady(); }); });
    for (auto& r : replies)
      if (r.get().status != 200) throw std::runtime_error("client request failed");
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  }

  static size_t sink(char*, size_t size, size_t count, void* body) {
    static_cast<std::string*>(body)->append(static_cast<size_t>(size * count), ' ');
    return size * count;
  }

  double viaPlainCurl() {
    const auto start = std::chrono::steady_clock::now();
    curl_slist* list = nullptr;
    for (const auto& [name, value] : headers) list = curl_slist_append(list, (value.empty() ? name + ";" : name + ": " + value).c_str());
    const std::string url = server.apiBaseUrl() + kPath;
    std::vector<CURL*> handles;
    std::vector<std::string> bodies(kRequests);
    for (int i = 0; i < kRequests; ++i) {
      CURL* e = curl_easy_init();
      curl_easy_setopt(e, CURLOPT_URL, url.c_str());
      curl_easy_setopt(e, CURLOPT_HTTPHEADER, list);
      curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
      curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");
      curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, sink);
      curl_easy_setopt(e, CURLOPT_WRITEDATA, &bodies[i]);
      curl_multi_add_handle(multi, e);
      handles.push_back(e);
    }
    int running = 1;
    while (running) {
      curl_multi_perform(multi, &running);
      if (running) curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
    }
    for (CURL* e : handles) {
      long status = 0;
      curl_easy_getinfo(e, CURLINFO_RESPONSE_CODE, &status);
      if (status != 200) throw std::runtime_error("plain request failed");
      curl_multi_remove_handle(multi, e);
      curl_easy_cleanup(e);
    }
    curl_slist_free_all(list);
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  }
};

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

void BM_Concurrent200Gets(benchmark::State& state) {
  static World world;
  // Two warm rounds each: both connection pools full and the server's threads started.
  for (int i = 0; i < 2; ++i) {
    world.viaClient();
    world.viaPlainCurl();
  }
  std::vector<double> client, plain, clientFirstRatios, plainFirstRatios;
  bool clientFirst = true;
  for (auto _ : state) {
    // Alternate the order so that neither side always meets a warmer server; each pair's ratio
    // is kept by its order, so a result that depends on the order shows.
    double ours = 0, theirs = 0;
    if (clientFirst) {
      ours = world.viaClient();
      theirs = world.viaPlainCurl();
      clientFirstRatios.push_back(ours / theirs);
    } else {
      theirs = world.viaPlainCurl();
      ours = world.viaClient();
      plainFirstRatios.push_back(ours / theirs);
    }
    client.push_back(ours);
    plain.push_back(theirs);
    clientFirst = !clientFirst;
  }
  // Medians: a busy machine stalls single rounds of either side.
  state.counters["client_ms"] = median(client);
  state.counters["plain_curl_ms"] = median(plain);
  state.counters["ratio"] = median(client) / median(plain);
  state.counters["ratio_client_first"] = median(clientFirstRatios);
  state.counters["ratio_plain_first"] = median(plainFirstRatios);
  state.counters["client_ms_min"] = *std::min_element(client.begin(), client.end());
  state.counters["client_ms_max"] = *std::max_element(client.begin(), client.end());
  state.counters["plain_ms_min"] = *std::min_element(plain.begin(), plain.end());
  state.counters["plain_ms_max"] = *std::max_element(plain.begin(), plain.end());
}

BENCHMARK(BM_Concurrent200Gets)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
