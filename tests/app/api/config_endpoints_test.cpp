/*
 * Checks how the app fetches, applies and stores its remote configuration, settings document,
 * social links and home page lists, and how it sends category choices and admin notifications. The
 * settings go in two steps: one reply gives the addresses, then the document is downloaded from
 * its address, with the API's copy as a fallback. Tests set faults by path, run a request, then
 * read the shared configuration, the local store or the captured log lines. Stored values matter
 * as much as results here, because an unchanged address with tiles in the store skips the
 * download.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/api/network_exceptions.h"
#include "app/api/network_helper.h"
#include "app/config/default_config.h"
#include "app/helpers/logging.h"
#include "app/models/config/configuration_model.h"
#include "app/models/tiles/tile_model.h"
#include "tests/app/api/api_fixture.h"

namespace app {
namespace {

using devserver::FaultKind;
using models::Json;

// How many records a list endpoint gave.
template <class T>
engine::Future<std::size_t> countOf(engine::Future<std::vector<T>> list) {
  // The list is taken by value, so it lives in the coroutine's own frame while it waits. Reducing
  // it to a count gives lists of different record types one common type, which the table of
  // failing endpoints needs.
  auto records = co_await std::move(list);
  co_return records.size();
}

// Fault paths begin with a slash. The server's root address already ends in one, so full addresses
// in the tests are built without it.
constexpr const char* kDocument = "/files/app_settings";
constexpr const char* kFallback = "/api/config/mobile-app-config";
constexpr const char* kSocialLinks = "/files/social_links";

class ConfigEndpointsTest : public testing::ApiFixture {
 protected:
  void SetUp() override {
    ApiFixture::SetUp();
    // The sink writes into this fixture's vector, so it must not outlive the fixture; TearDown
    // detaches it first.
    setLogSink([this](const std::string& line) { logs.push_back(line); });
  }
  void TearDown() override {
    setLogSink({});
    ApiFixture::TearDown();
  }

  std::optional<std::string> stored(const char* key) {
    // A key that was never written gives nullopt, which lets tests tell "not stored" from "stored
    // empty".
    return wait(storage::LocalRepo::sharedPreferences().getText(key));
  }
  std::vector<TileModel> storedTiles() { return wait(storage::LocalRepo().getAppSettingsData()); }
  // The same server under another host name: an outside document host.
  std::string outsideRoot() { return "http://localhost:" + std::to_string(server.port()) + "/"; }

  NetworkHelper network;
  std::vector<std::string> logs;
};

TEST_F(ConfigEndpointsTest, ConfigurationIsAppliedHeldAndStored) {
  wait(DefaultConfig::handleRemoteAppConfiguration());
  const auto& held = config().remoteAppConfig;
  // The reference is to an optional, and the checks below read through it, so the test stops here
  // when nothing was applied.
  ASSERT_TRUE(held);
  EXPECT_TRUE(held->discountEnabled);   // "1"
  EXPECT_TRUE(held->enableReferEarn);   // the number 1
  EXPECT_FALSE(held->userBlocked);      // "0"
  EXPECT_EQ(config().vodTitle, "Recorded");
  EXPECT_TRUE(config().dateTimeInRecorded);
  EXPECT_FALSE(config().showCourseValidityInDescription);
  EXPECT_EQ(DefaultConfig::getRefererHeader().at("Referer"), "https://player.brightfen.test");
  EXPECT_FALSE(wait(DefaultConfig::getDownlaodClear()));  // the sample says "0"

  // Storing goes on after the configuration has been applied. Without this wait the key could be
  // read before it is written.
  wait(storage::LocalRepo::settle());
  auto copy = stored(storage::keys::kConfiguration);
  ASSERT_TRUE(copy);
  // Parses the stored text back and compares whole models, so a field lost on the way to the store
  // shows up here.
  EXPECT_EQ(ConfigurationModel::fromRawJson(*copy), *held);
  EXPECT_EQ(stored(storage::keys::kPdfInDownload), "1");
}

TEST_F(ConfigEndpointsTest, FailedConfigurationChangesNothing) {
  server.faults().set("/api/get/configuration", {FaultKind::Envelope, 500, "Down for maintenance"});
  auto e = failure<FetchDataException>(DefaultConfig::handleRemoteAppConfiguration());
  ASSERT_TRUE(e);
  EXPECT_EQ(e->toString(), "Down for maintenance");
  // SetUp created a new configuration, so an empty value means that the failed reply was not
  // applied even in part.
  EXPECT_FALSE(config().remoteAppConfig);
  EXPECT_EQ(stored(storage::keys::kConfiguration), std::nullopt);

  server.faults().set("/api/get/configuration", {FaultKind::Envelope, 201, "Made"});
  auto bad = failure<BadRequestException>(network.getConfiguration());
  ASSERT_TRUE(bad);
  // The status text wins over the reply's "Made" here. The settings request further down does the
  // opposite and reports the reply's message.
  EXPECT_EQ(bad->toString(), " Created");
}

TEST_F(ConfigEndpointsTest, AppSettingsDownloadsTheDocumentOnceAndKeepsIt) {
  EXPECT_TRUE(wait(network.getAppSettings()));
  EXPECT_EQ(stored(storage::keys::kSocialLinksJson), server.rootUrl() + "files/social_links");
  EXPECT_EQ(stored(storage::keys::kAppSettingsJson), server.rootUrl() + "files/app_settings");
  EXPECT_EQ(storedTiles().size(), 43u);

  // Same address with tiles stored: no download (a failing host would otherwise show).
  server.faults().set(kDocument, {.kind = FaultKind::Dropped});
  // With the fallback failing as well, a true result can come only from the tiles already stored.
  server.faults().set(kFallback, {.kind = FaultKind::Dropped});
  EXPECT_TRUE(wait(network.getAppSettings()));
  EXPECT_EQ(storedTiles().size(), 43u);
}

TEST_F(ConfigEndpointsTest, AStoredDocumentWithoutTilesIsFetchedAgain) {
  const std::string url = server.rootUrl() + "files/app_settings";
  storage::LocalRepo repo;
  // The stored address equals the one the server offers, so the empty tile list is the sole reason
  // left to download again.
  repo.setAppSettingsJsonUrl(url);
  repo.setAppSettingsJsonData(R"({"tiles": []})");
  EXPECT_TRUE(wait(network.handleAppSettingsJson(std::nullopt)));  // the stored address
  EXPECT_EQ(storedTiles().size(), 43u);
}

TEST_F(ConfigEndpointsTest, AFailingDocumentFallsBackToTheApisCopy) {
  // An address other than the server's makes a download necessary, and shows afterwards whether it
  // was overwritten.
  storage::LocalRepo().setAppSettingsJsonUrl("https://old.example/settings");
  // Covers both ways to fail: no answer at all, and an answer with an error status.
  for (FaultKind kind : {FaultKind::Dropped, FaultKind::Envelope}) {
    server.faults().set(kDocument, {.kind = kind, .status = 503});
    // Emptied for each round, so the log check at the end cannot be met by the round before.
    logs.clear();
    EXPECT_TRUE(wait(network.getAppSettings()));
    auto document = stored(storage::keys::kAppSettingsJsonData);
    ASSERT_TRUE(document);
    EXPECT_THAT(*document, ::testing::HasSubstr("\"source\":\"fallback\""));
    // Two tiles mark the fallback's copy; the primary document has 43.
    EXPECT_EQ(storedTiles().size(), 2u);
    // The old address has to stay. If the new one were stored beside the fallback's two tiles, the
    // next start would see a known address with tiles and never ask the primary again.
    EXPECT_EQ(stored(storage::keys::kAppSettingsJson), "https://old.example/settings");
    EXPECT_THAT(logs, ::testing::Contains(::testing::StartsWith("handleAppSettingsJson - Primary URL failed: ")));
  }

  // The 503 from the last round still holds for the primary document, so now both sources fail.
  // The result is false and a log line, not an exception.
  server.faults().set(kFallback, {FaultKind::Envelope, 500, "no copy"});
  EXPECT_FALSE(wait(network.getAppSettings()));
  EXPECT_THAT(logs, ::testing::Contains("_appSettingsFallback - Failed: no copy"));
}

TEST_F(ConfigEndpointsTest, ReviewModeNeedsNoDocument) {
  config().guestMode = true;
  server.faults().set(kDocument, {.kind = FaultKind::Dropped});
  EXPECT_TRUE(wait(network.getAppSettings()));
  EXPECT_EQ(stored(storage::keys::kSocialLinksJson), server.rootUrl() + "files/social_links");
  EXPECT_EQ(stored(storage::keys::kAppSettingsJson), std::nullopt);
  // The fallback is working in this test, so a download that was tried and failed would have left
  // its copy under this key. Nullopt shows that none was tried.
  EXPECT_EQ(stored(storage::keys::kAppSettingsJsonData), std::nullopt);
}

TEST_F(ConfigEndpointsTest, AppSettingsReplyErrors) {
  // Failures of this first reply reach the caller as exceptions. The fallback covers the
  // document's download, not the request that gives its address.
  server.faults().set("/api/get/appsettingsurlv2", {FaultKind::Envelope, 201, "Settings moved"});
  auto bad = failure<BadRequestException>(network.getAppSettings());
  ASSERT_TRUE(bad);
  EXPECT_EQ(bad->message(), "Settings moved");  // the reply's message, not the status text

  server.faults().set("/api/get/appsettingsurlv2", {FaultKind::NoMessageBody, 200});
  EXPECT_TRUE(failure<models::JsonReadError>(network.getAppSettings()));

  server.faults().set("/api/get/appsettingsurlv2", {.kind = FaultKind::Dropped});
  EXPECT_TRUE(failure<FetchDataException>(network.getAppSettings()));
}

TEST_F(ConfigEndpointsTest, CredentialsGoOnlyToTheApisOwnHost) {
  signIn("tok-1001", "1001");
  auto headersSeen = [&](const std::string& url) {
    // Forgets the last address, so the rule that skips a known address cannot get in the way of a
    // fresh request.
    storage::LocalRepo().setAppSettingsJsonUrl("");
    EXPECT_TRUE(wait(network.handleAppSettingsJson(url)));
    // The echo route answers with the headers it received. That answer is stored as if it were the
    // settings document, so the headers are read back from the store.
    auto document = models::decodeJson(stored(storage::keys::kAppSettingsJsonData).value_or(""));
    return document ? (*document)["headers"] : Json();
  };
  const Json own = headersSeen(server.rootUrl() + "files/echo");
  EXPECT_EQ(own.value("Authorization", ""), "tok-1001");
  EXPECT_TRUE(own.contains("Auth-Key"));

  // Server and port are the same and just the host name differs, so it is the host that decides
  // whether credentials are sent.
  const Json outside = headersSeen(outsideRoot() + "files/echo");
  // contains() is false for anything that is not an object, so without this check a missing
  // document would pass each absence test below.
  ASSERT_TRUE(outside.is_object());
  for (const char* name : {"Authorization", "Auth-Key", "User-ID", "ios_token", "Client-Service"})
    EXPECT_FALSE(outside.contains(name)) << name;
}

TEST_F(ConfigEndpointsTest, SocialLinksComeSortedAndAreStored) {
  storage::LocalRepo().setSocialNetworksJsonUrl(outsideRoot() + "files/social_links");
  const auto links = wait(network.getSocialLinkJson());
  ASSERT_EQ(links.size(), 4u);
  // Positions count from 1 while the index starts at 0: links[0] has position 1 and links[3] has
  // position 4.
  for (std::size_t i = 0; i < links.size(); ++i) EXPECT_EQ(links[i].position, static_cast<std::int64_t>(i + 1));
  EXPECT_EQ(links[0].type, SocialLinkType::whatsapp);
  EXPECT_EQ(links[3].type, SocialLinkType::web);  // "Facebook" is not an upper-case name
  EXPECT_EQ(wait(storage::LocalRepo().getSocialMediaLinks()), links);

  DefaultConfig::setSocialLinksToFlavorConfig(links);
  EXPECT_EQ(config().whatsappInHelp, "9876543210");
  EXPECT_EQ(config().phoneNumber, "9123456780");

  // A failed fetch keeps the stored list.
  server.faults().set(kSocialLinks, {FaultKind::Envelope, 500, "gone"});
  EXPECT_TRUE(failure<FetchDataException>(network.getSocialLinkJson()));
  // 204 is a success status in HTTP, yet this request refuses it, and with another exception type
  // than the 500 above.
  server.faults().set(kSocialLinks, {FaultKind::Envelope, 204, ""});
  EXPECT_TRUE(failure<BadRequestException>(network.getSocialLinkJson()));
  EXPECT_EQ(wait(storage::LocalRepo().getSocialMediaLinks()), links);
}

TEST_F(ConfigEndpointsTest, NoSocialLinksAddressStoresAnEmptyList) {
  // A list is stored beforehand, so the empty result below proves that it was overwritten and not
  // just never there.
  wait(storage::LocalRepo().setSocialMediaLinks({SocialLinkModel{.url = "x", .position = 1}}));
  storage::LocalRepo().setSocialNetworksJsonUrl("");
  EXPECT_TRUE(wait(network.getSocialLinkJson()).empty());
  EXPECT_TRUE(wait(storage::LocalRepo().getSocialMediaLinks()).empty());
  // The key holds an empty JSON list; removing the key would have given nullopt.
  EXPECT_EQ(stored(storage::keys::kSocialMediaLinks), "[]");
}

TEST_F(ConfigEndpointsTest, HomeListsReadTheirRecords) {
  const auto banners = wait(network.getSlider(Json{{"start", "0"}, {"userid", "1001"}}));
  ASSERT_EQ(banners.size(), 11u);
  EXPECT_EQ(banners[4].url, "https://brightfen.test/results");
  // The flag keeps the JSON form it arrived in, here the text "1" and not a number.
  EXPECT_EQ(banners[0].typeFlag.json(), "1");
  // The pictures are this server's own, wherever it listens.
  const std::string picture = banners[0].imageLink;
  EXPECT_TRUE(picture.starts_with("http://127.0.0.1:") && picture.ends_with("/files/banners/course.png")) << picture;

  const auto links = wait(network.getQuickLink(Json{{"start", "0"}}));
  ASSERT_EQ(links.size(), 3u);
  EXPECT_EQ(links[0].toJson()["datetime"], "2024-03-05T14:30:00.000");

  const auto categories = wait(network.getAppCategories());
  ASSERT_EQ(categories.size(), 2u);
  // The same bracketed form in which the category update below sends its app_category value.
  EXPECT_EQ(categoryIdsText(categories), "[1, 2]");
  // Writing a record out and reading it back must give an equal one.
  EXPECT_EQ(AppCategoryData::fromJson(categories[1].toJson()), categories[1]);
}

TEST_F(ConfigEndpointsTest, HomeListsFailAsTheirEndpointsDo) {
  struct Case {
    const char* path;
    std::function<engine::Future<std::size_t>()> fetch;
  };
  // Each entry holds a function, not a future, because every endpoint is asked twice, under a
  // different fault each time.
  const std::vector<Case> cases = {
      {"/api/get/slider", [&] { return countOf(network.getSlider(Json{{"start", "0"}})); }},
      {"/api/get/quick_links", [&] { return countOf(network.getQuickLink(Json{{"start", "0"}})); }},
      {"/api/get/app_categories", [&] { return countOf(network.getAppCategories()); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    server.faults().set(c.path, {FaultKind::Envelope, 500, "Server busy"});
    auto fetchFailure = failure<FetchDataException>(c.fetch());
    ASSERT_TRUE(fetchFailure);
    EXPECT_EQ(fetchFailure->toString(), "Server busy");
    // A 200 envelope whose data is not the list of records fails as a whole.
    server.faults().set(c.path, {FaultKind::NoMessageBody, 200});
    EXPECT_TRUE(failure<models::JsonReadError>(c.fetch()));
    server.faults().clear(c.path);
  }
}

TEST_F(ConfigEndpointsTest, UpdateUserAppCategorySendsBodyAndPreviousChoice) {
  // The body carries the new choice [2] and the second argument the previous one [1]. There is no
  // value to compare: wait() would rethrow a refusal, so getting past this line is the check.
  wait(network.updateUserAppCategory(Json{{"app_category", "[2]"}, {"userid", "1001"}},
                                     {{"user-id", "1001"}, {"user_app_category", "[1]"}}));
  // The missing app_category is refused by the server, and its message must reach the caller
  // unchanged.
  auto e = failure<FetchDataException>(network.updateUserAppCategory(Json{{"userid", "1001"}}, {}));
  ASSERT_TRUE(e);
  EXPECT_EQ(e->toString(), "app_category and userid are required");
}

}  // namespace
}  // namespace app

namespace app::testing {
namespace {

class AdminPushTest : public ApiFixture {
 protected:
  NetworkHelper network;
};

TEST_F(AdminPushTest, GivesTheRepliesMessageAndFailsForARequestWithoutATopic) {
  // The JSON library turns a braced list into an object when each element is a pair that starts
  // with a string, so message becomes an object with topic and data.
  const Json request{{"message", {{"topic", "com.brightfen.admin-c1-chat-notification"},
                                  {"data", {{"body", "Hello"}, {"itemtype", "CHAT"}, {"topic_url", "/topics/x"}}}}}};
  // The reply names the topic, which shows that the nested request arrived intact.
  EXPECT_EQ(wait(network.sendAdminNotification(request)), "Notification sent to com.brightfen.admin-c1-chat-notification");
  // Here message has data but no topic, so the request is well-formed JSON and is refused for its
  // content.
  EXPECT_TRUE(failure<FetchDataException>(network.sendAdminNotification(Json{{"message", {{"data", Json::object()}}}})));
  server.faults().set("/api/post/sendAdminNotification", {devserver::FaultKind::Envelope, 500, "Push is down"});
  const auto down = failure<FetchDataException>(network.sendAdminNotification(request));
  ASSERT_TRUE(down);
  EXPECT_THAT(down->toString(), ::testing::HasSubstr("Push is down"));
}

}  // namespace
}  // namespace app::testing
