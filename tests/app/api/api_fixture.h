#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "app/api/doubt_client.h"
#include "app/api/network_helper.h"
#include "app/api/review_credentials.h"
#include "app/config/edition_settings.h"
#include "app/config/flavor_config.h"
#include "app/flavors/main/main_brightfen.h"
#include "app/models/config/configuration_model.h"
#include "app/storage/local_repo.h"
#include "app/storage/store_keys.h"
#include "devserver/dev_server.h"
#include "engine/core/fake_event_loop.h"
#include "platform/http/http_client.h"
#include "platform/prefs/prefs.h"

namespace app::testing {

using Json = nlohmann::ordered_json;

// The app against a devserver on a free loopback port: the sample edition's settings pointed
// at it, a fresh configuration and an empty store in a temporary folder.
class ApiFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    server.start();
    dataHome = std::filesystem::temp_directory_path() / ("bf-api-" + std::to_string(::getpid()) + "-" +
                                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dataHome);
    std::filesystem::create_directories(dataHome);
    ::setenv("XDG_DATA_HOME", dataHome.c_str(), 1);
    // Pictures fetched from this run's devserver stay out of the user's own cache.
    ::setenv("XDG_CACHE_HOME", (dataHome / "cache").c_str(), 1);
    auto settings = EditionSettings::load(std::filesystem::path(BF_SOURCE_DIR) / "editions/brightfen/settings.json", {});
    settings.apiBaseUrl = server.apiBaseUrl();
    settings.testPassBaseUrl = server.testPassBaseUrl();
    EditionSettings::install(settings);
    FlavorConfig::resetForTesting();
    auto values = flavors::brightfenConfig(settings);
    values.appVersion = 123;
    FlavorConfig::create(std::move(values));
    DoubtClient::resetForTesting();
    setReviewCredentialsSource({});
    savedTimeouts = platform::HttpClient::shared().defaultTimeouts();
  }

  void TearDown() override {
    platform::HttpClient::shared().setDefaultTimeouts(savedTimeouts);
    wait(storage::LocalRepo::settle());
    storage::LocalRepo::closeSharedStore();
    // The store's journal files may still be going away as their connection closes.
    std::error_code ignored;
    std::filesystem::remove_all(dataHome, ignored);
  }

  FlavorConfig& config() { return FlavorConfig::instance(); }

  void signIn(const std::string& token, const std::string& userId) {
    auto& prefs = storage::LocalRepo::sharedPreferences();
    wait(prefs.set(storage::keys::kAuthorization, token));
    wait(prefs.set(storage::keys::kUserId, userId));
  }

  // Waits in real time for the transfer thread; the fake clock does not move.
  template <class T>
  T wait(engine::Future<T> future) {
    EXPECT_TRUE(loop.runUntil([&] { return future.isReady(); }));
    return future.get();
  }

  // The exception a future failed with.
  template <class E, class T>
  std::optional<E> failure(engine::Future<T> future) {
    EXPECT_TRUE(loop.runUntil([&] { return future.isReady(); }));
    try {
      future.get();
    } catch (const E& e) {
      return e;
    } catch (const std::exception& e) {
      ADD_FAILURE() << "failed otherwise: " << e.what();
      return std::nullopt;
    }
    ADD_FAILURE() << "the request succeeded";
    return std::nullopt;
  }

  // The devserver's configuration stored, as the start-up leaves it; `change` edits it first.
  template <class Change>
  void storeConfiguration(Change change) {
    auto configuration = wait(NetworkHelper().getConfiguration());
    change(configuration);
    storage::LocalRepo().setConfiguration(configuration);
    wait(storage::LocalRepo::settle());
  }

  // What the devserver's echo route saw.
  static Json echoed(const platform::HttpResponse& reply) {
    EXPECT_TRUE(reply.isJsonObject()) << reply.body;
    return reply.isJsonObject() ? reply.json->value("data", Json::object()) : Json::object();
  }

  engine::FakeEventLoop loop;
  devserver::DevServer server;
  std::filesystem::path dataHome;
  platform::HttpTimeouts savedTimeouts;
};

}  // namespace app::testing
