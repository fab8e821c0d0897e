/*
 * Pins what MainNetworkClient puts on the wire and how its requests end. Headers are built from
 * the settings and the stored session, then changed by review mode, extra headers and
 * disableAuthorization; the address and query come from the current base, the linked course and
 * the caller's maps. Most tests send to an echo path and compare what the server saw. Raw and
 * hostile servers take over where exact bytes, slow replies or closing connections matter. The two
 * operations, request and requestWithResponse, treat body and query differently, so both are
 * covered.
 */
#include "app/api/main_network_client.h"

#include <gmock/gmock.h>

#include <algorithm>

#include "app/api/api_time_limits.h"
#include "app/api/network_helper.h"
#include "app/api/network_exceptions.h"
#include "app/api/security.h"
#include "app/helpers/logging.h"
#include "tests/app/api/api_fixture.h"
#include "tests/platform/http/hostile_server.h"
#include "tests/platform/http/raw_http_server.h"

namespace app {
namespace {

using testing::ApiFixture;
using testing::Json;

// Keeps the order and any repeats, so the exact sequence of headers can be compared.
std::vector<std::string> names(const platform::HttpHeaders& headers) {
  std::vector<std::string> out;
  for (const auto& [name, value] : headers) out.push_back(name);
  return out;
}

// Gives the first header whose name matches exactly, case included. The marker for a missing
// header differs from an empty value, because some headers are sent empty.
std::string value(const platform::HttpHeaders& headers, const std::string& name) {
  for (const auto& [key, v] : headers)
    if (key == name) return v;
  return "<absent>";
}

class MainNetworkClientTest : public ApiFixture {
 protected:
  // Covers request alone; requestWithResponse has its own option type and is called directly.
  platform::HttpResponse send(RequestType type, std::string path, RequestOptions options = {}) {
    return wait(client.request(type, std::move(path), std::move(options)));
  }
  MainNetworkClient client;
};

TEST_F(MainNetworkClientTest, SignedOutHeaderSet) {
  const auto headers = wait(client.getHeaders());
  // The order is part of the check, so a header that is added or moved has to be changed here as
  // well.
  EXPECT_THAT(names(headers), ::testing::ElementsAre("Auth-Key", "Client-Service", "Authorization", "User-ID", "ios_token",
                                                     "x-tenant-app-version", "Device-Type"));
  EXPECT_EQ(value(headers, "Auth-Key"), "sample-client-key");
  EXPECT_EQ(value(headers, "Client-Service"), "Mirelo");
  // Without a session these two headers are still present, with empty values.
  EXPECT_EQ(value(headers, "Authorization"), "");
  EXPECT_EQ(value(headers, "User-ID"), "");
  EXPECT_EQ(value(headers, "x-tenant-app-version"), "123");
  EXPECT_EQ(value(headers, "Device-Type"), "ios");
  // The token holds the time in milliseconds, so the comparison works only while the loop's clock
  // gives the same value here as when the headers were built.
  const auto millis =
      std::chrono::duration_cast<std::chrono::milliseconds>(loop.wallNow().time_since_epoch()).count();
  const std::string expectedToken = R"({"timestamp":")" + std::to_string(millis) + R"(","is_ios":"1"})";
  // The header carries the encrypted text alone, while decrypt takes the text and the IV joined by
  // a colon.
  EXPECT_EQ(Security::decrypt(value(headers, "ios_token") + ":" + EditionSettings::current().cipherIv), expectedToken);

  // On the wire, in order, the empty values as empty headers.
  testing_support::RawHttpServer raw("HTTP/1.1 200 OK\r\nContent-Length: 0\r\n\r\n");
  send(RequestType::GET_RAW, raw.url("/echo"));
  const std::string wire = raw.request();
  EXPECT_THAT(wire, ::testing::HasSubstr("\r\nAuth-Key: sample-client-key\r\nClient-Service: Mirelo\r\nAuthorization:\r\n"
                                         "User-ID:\r\nios_token: " + value(headers, "ios_token") +
                                         "\r\nx-tenant-app-version: 123\r\nDevice-Type: ios\r\n"));
  // And the back-end accepts the token.
  EXPECT_EQ(echoed(send(RequestType::GET, "echo"))["iosToken"], expectedToken);
}

// A request is held to the settings' first-byte limit and then to their minimum rate (a second
// and 20 KB/s here, 30 s and 1 KB/s in the edition), never to a deadline for the whole reply.
TEST_F(MainNetworkClientTest, AReplyIsHeldToItsFirstByteAndAMinimumRateNotToAWholeDeadline) {
  using namespace std::chrono_literals;
  using testing_support::HostileServer;
  EXPECT_EQ(apiTimeLimits().firstByte, 30s) << "the edition's";
  EXPECT_EQ(apiTimeLimits().minBytesPerSecond, 1024u);
  // These limits are set outside the client and would apply to later tests too, so the last line
  // puts the defaults back.
  setApiTimeLimits({.firstByte = 1s, .minBytesPerSecond = 20u << 10});
  // Builds a handler that announces the full length first and then sends one piece every 100 ms,
  // stopping once a pause or a send returns false. The numbers are captured by value because the
  // handler is used after this call has returned.
  auto streaming = [](int pieces, std::size_t piece) {
    return [pieces, piece](HostileServer::Connection& c, const std::string&) {
      if (!c.send("HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nContent-Length: " + std::to_string(pieces * piece) +
                  "\r\nConnection: close\r\n\r\n"))
        return;
      for (int i = 0; i < pieces; ++i)
        if (!c.pause(100ms) || !c.send(std::string(piece, 'x'))) return;
    };
  };
  // 200 KB/s for three seconds, three times the first-byte limit; 1 KB/s; nothing at all.
  HostileServer steady(streaming(30, 20u << 10));
  // 100 bytes every 100 ms are about 1,000 a second, far below the 20,480 required. The steady
  // server sends 20,480 bytes in the same interval, ten times the minimum.
  HostileServer trickling(streaming(200, 100));
  HostileServer silent([](HostileServer::Connection& c, const std::string&) { c.pause(60s); });
  // The three requests are started before the first is waited for, so they run side by side and
  // the test does not add up their times.
  auto whole = client.request(RequestType::GET_RAW, steady.url("/catalogue"));
  auto slow = client.request(RequestType::GET_RAW, trickling.url("/catalogue"));
  auto none = client.requestWithResponse(RequestType::GET_RAW, silent.url("/catalogue"));
  const auto cutSilent = failure<platform::HttpError>(std::move(none));
  ASSERT_TRUE(cutSilent);
  EXPECT_EQ(cutSilent->kind(), platform::HttpErrorKind::Timeout);
  EXPECT_THAT(cutSilent->what(), ::testing::HasSubstr("no reply within 1000 ms"));
  // This server sends its headers at once, so the first-byte limit is met and it is the rate that
  // ends the request.
  const auto cutSlow = failure<platform::HttpError>(std::move(slow));
  ASSERT_TRUE(cutSlow);
  EXPECT_EQ(cutSlow->kind(), platform::HttpErrorKind::Timeout);
  EXPECT_THAT(cutSlow->what(), ::testing::HasSubstr("slower than 20480 bytes a second"));
  // 30 pieces of 20,480 bytes make 614,400, so nothing was cut although the reply took about three
  // seconds.
  EXPECT_EQ(wait(std::move(whole)).body.size(), 30u * (20u << 10));
  setApiTimeLimits({});
}

// A request that changes something goes out once even when its connection closes before the
// reply (the server may have acted on it): the caller hears of a failure it can retry.
TEST_F(MainNetworkClientTest, ASubmissionWhoseConnectionClosesIsSentOnceAndFails) {
  testing_support::HostileServer dying(testing_support::answersOnceThenDrops);
  // Uses up the one reply this server gives, so the post below meets a connection that closes.
  EXPECT_EQ(send(RequestType::GET_RAW, dying.url("/open")).body, "open");
  config().baseUrl = dying.url("/api/");
  NetworkHelper network;
  auto reply = network.postSubjectiveTestAnswer(Json{{"test_id", "4401"}, {"userid", "101"}});
  // Through NetworkHelper the lost connection arrives as FetchDataException, while the client on
  // its own raises HttpError, as in the time limit test.
  const auto error = failure<FetchDataException>(std::move(reply));
  ASSERT_TRUE(error);
  EXPECT_EQ(error->toString(), "Some error occured");
  const auto requests = dying.requests();
  // A silent second attempt would make this count 2. The space at the end of the prefix closes the
  // path, so a longer path would not be counted.
  EXPECT_EQ(std::count_if(requests.begin(), requests.end(),
                          [](const std::string& r) { return r.starts_with("POST /api/post/postsubjectivetest "); }),
            1);
}

TEST_F(MainNetworkClientTest, SignedInSendsTheStoredSession) {
  signIn("tok-1001", "1001");
  const auto seen = echoed(send(RequestType::GET, "echo"));
  EXPECT_EQ(seen["headers"]["Authorization"], "tok-1001");
  EXPECT_EQ(seen["headers"]["User-ID"], "1001");
}

TEST_F(MainNetworkClientTest, EachRequestTypesAddressBodyAndQuery) {
  const Json body{{"name", "Asha V"}, {"n", 1}};
  const Json queries{{"start", 0}, {"q", "a b&c"}};
  // The blank becomes %20 and the ampersand %26; left as it is, the & would end the value of q and
  // begin another key.
  const std::string withQuery = "/api/echo?start=0&q=a%20b%26c";
  struct Case {
    RequestType type;
    std::string path;
    std::string method, target, contentType, body;
    Json form;
  };
  // The same body and query are given to each type, and the rows show what becomes of them. GET,
  // GET_RAW and PUT send the query without the body. POST sends both, with the body as form
  // fields, so the number 1 turns into the text "1". POST_RAW sends the body as JSON and drops the
  // query. GET_RAW needs a full address where the others take a path.
  const std::vector<Case> cases = {
      {RequestType::GET, "echo", "GET", withQuery, "", "", Json::object()},
      {RequestType::GET_RAW, server.apiBaseUrl() + "echo", "GET", withQuery, "", "", Json::object()},
      {RequestType::POST, "echo", "POST", withQuery, "multipart/form-data", "", Json{{"n", "1"}, {"name", "Asha V"}}},
      {RequestType::POST_RAW, "echo", "POST", "/api/echo", "application/json", R"({"name":"Asha V","n":1})", Json::object()},
      {RequestType::PUT, "echo", "PUT", withQuery, "", "", Json::object()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(toString(c.type));
    const auto seen = echoed(send(c.type, c.path, {.body = models::JsonValue(body), .queries = models::JsonValue(queries)}));
    EXPECT_EQ(seen["method"], c.method);
    EXPECT_EQ(seen["target"], c.target);
    // A prefix is compared because a multipart content type goes on with its boundary.
    EXPECT_THAT(seen["contentType"].get<std::string>(), ::testing::StartsWith(c.contentType));
    EXPECT_EQ(seen["body"], c.body);
    EXPECT_EQ(seen["form"], c.form);
  }
}

TEST_F(MainNetworkClientTest, AnEmptyFormPostIsAnEmptyMultipartForm) {
  for (const bool withResponse : {false, true}) {
    SCOPED_TRACE(withResponse ? "requestWithResponse" : "request");
    testing_support::RawHttpServer raw("HTTP/1.1 200 OK\r\nContent-Length: 0\r\n\r\n");
    if (withResponse)
      wait(client.requestWithResponse(RequestType::POST, "echo", {.newBaseUrl = raw.url("/")}));
    else
      send(RequestType::POST, "echo", {.newBaseUrl = raw.url("/")});
    const std::string wire = raw.request();
    // The boundary is chosen by the sender, so it is cut out of the header: from after the = to
    // the end of that line.
    const auto at = wire.find("Content-Type: multipart/form-data; boundary=");
    ASSERT_NE(at, std::string::npos) << wire;
    const auto boundaryStart = wire.find('=', at) + 1;
    const std::string boundary = wire.substr(boundaryStart, wire.find("\r\n", at) - boundaryStart);
    // The closing delimiter follows the blank line after the headers directly, which means that
    // the form holds no parts.
    EXPECT_TRUE(wire.ends_with("\r\n\r\n--" + boundary + "--\r\n")) << wire;
    // And the back-end takes it as a form without fields.
    const auto seen = echoed(withResponse ? wait(client.requestWithResponse(RequestType::POST, "echo")) : send(RequestType::POST, "echo"));
    EXPECT_EQ(seen["method"], "POST");
    EXPECT_EQ(seen["form"], Json::object());
  }
}

#ifndef NDEBUG
// The debug line names the address the request goes to.
TEST_F(MainNetworkClientTest, TheDebugLineOfARawGetHoldsTheAddressOnce) {
  std::vector<std::string> lines;
  // Other log lines are left out, so the count below is that of the requests.
  setLogSink([&](const std::string& line) {
    if (line.starts_with("API Called")) lines.push_back(line);
  });
  const std::string address = server.rootUrl() + "files/app_settings";
  send(RequestType::GET_RAW, address);
  wait(client.requestWithResponse(RequestType::GET_RAW, address));
  send(RequestType::GET, "echo");
  // Taken out before the first ASSERT, since a failing one returns at once and would leave the
  // sink with a reference to a vector that is gone.
  setLogSink({});
  ASSERT_EQ(lines.size(), 3u);
  // The address given to a raw GET is complete, so the base must not be put in front of it; the
  // relative path in the third line does get the base.
  EXPECT_THAT(lines[0], ::testing::StartsWith("API Called => " + address + " \n body => {}"));
  EXPECT_THAT(lines[1], ::testing::StartsWith("API Called => " + address + " \n body => {}"));
  EXPECT_THAT(lines[2], ::testing::StartsWith("API Called => " + server.apiBaseUrl() + "echo \n"));
}
#endif

TEST_F(MainNetworkClientTest, RequestWithResponseTakesTheCallersMapsAsTheyAre) {
  config().currentLinkedCourseId = "77";  // not added by this operation
  const Json body{{"a", 1}};
  const Json queries{{"x", "1"}};
  const ResponseRequestOptions options{.body = models::JsonValue(body), .queries = models::JsonValue(queries)};
  // Here only GET sends the query. POST sends the body as a form and PUT sends it as JSON, whereas
  // PUT through request sends the query and no body.
  const auto get = echoed(wait(client.requestWithResponse(RequestType::GET, "echo", options)));
  EXPECT_EQ(get["target"], "/api/echo?x=1");
  const auto post = echoed(wait(client.requestWithResponse(RequestType::POST, "echo", options)));
  EXPECT_EQ(post["target"], "/api/echo");
  EXPECT_EQ(post["form"], (Json{{"a", "1"}}));
  const auto put = echoed(wait(client.requestWithResponse(RequestType::PUT, "echo", options)));
  EXPECT_EQ(put["target"], "/api/echo");
  EXPECT_EQ(put["body"], R"({"a":1})");
  EXPECT_EQ(put["contentType"], "application/json");

  server.faults().set("/api/echo", {.kind = devserver::FaultKind::Envelope, .status = 201, .message = "Made"});
  // A 201 counts as a failure in this operation, and the text is a fixed one, not the server's
  // "Made".
  const auto created = failure<BadRequestException>(client.requestWithResponse(RequestType::GET, "echo"));
  ASSERT_TRUE(created);
  EXPECT_EQ(created->toString(), " Created");
}

TEST_F(MainNetworkClientTest, LinkedCourseQueryReplacesTheCallersValues) {
  config().currentLinkedCourseId = "77";
  config().baseUrlAlias = "https://own.example.test/api/";
  const Json queries{{"linked_course_id", "1"}, {"lc_app_api_url", "elsewhere"}, {"a", "b"}};
  const RequestOptions options{.queries = models::JsonValue(queries)};
  const auto get = echoed(send(RequestType::GET, "echo", options));
  // The caller's "1" and "elsewhere" give way to 77 and the edition's own base, while the
  // unrelated a stays.
  EXPECT_EQ(get["query"], (Json{{"a", "b"}, {"lc_app_api_url", "https://own.example.test/api/"}, {"linked_course_id", "77"}}));
  const auto put = echoed(send(RequestType::PUT, "echo", options));
  EXPECT_EQ(put["query"]["linked_course_id"], "77");
  const auto post = echoed(send(RequestType::POST, "echo", options));
  // A form POST is not given the linked course, so the caller's two values go out unchanged;
  // POST_RAW below sends no query in any case.
  EXPECT_EQ(post["query"], (Json{{"a", "b"}, {"lc_app_api_url", "elsewhere"}, {"linked_course_id", "1"}}));
  const auto raw = echoed(send(RequestType::POST_RAW, "echo", options));
  EXPECT_EQ(raw["query"], Json::object());

  config().currentLinkedCourseId = "";  // empty counts as none
  EXPECT_EQ(echoed(send(RequestType::GET, "echo"))["query"], Json::object());
}

TEST_F(MainNetworkClientTest, TestPassBaseCarriesTheClientAddress) {
  config().baseUrlAlias = "https://own.example.test/api/";
  // The added pair tells the service which edition is asking, since the request no longer goes to
  // that edition's own base.
  const auto added = echoed(send(RequestType::GET, "echo", {.newBaseUrl = server.testPassBaseUrl()}));
  EXPECT_EQ(added["path"], "/testpass/echo");
  EXPECT_EQ(added["query"], (Json{{"client_api_url", "https://own.example.test/api/"}}));
  const Json own{{"client_api_url", "mine"}};
  const auto kept = echoed(send(RequestType::GET, "echo", {.newBaseUrl = server.testPassBaseUrl(), .queries = models::JsonValue(own)}));
  // This time the caller's value wins, the reverse of the linked course's rule.
  EXPECT_EQ(kept["query"], own);
  // The base read afresh: a switch of FlavorConfig.baseUrl applies to the next request.
  config().baseUrl = server.testPassBaseUrl();
  EXPECT_EQ(echoed(send(RequestType::GET, "echo"))["query"], (Json{{"client_api_url", "https://own.example.test/api/"}}));
}

TEST_F(MainNetworkClientTest, DisableAuthorizationWinsOverExtraHeaders) {
  signIn("tok-1001", "1001");
  const platform::HttpHeaders extra{{"Authorization", "from-extra"}, {"User-ID", "2002"}, {"X-Recaptcha-Token", "captcha"}};
  // Extra headers replace the session's values of the same name and add those that are new.
  const auto replaced = echoed(send(RequestType::GET, "echo", {.extraHeaders = extra}));
  EXPECT_EQ(replaced["headers"]["Authorization"], "from-extra");
  EXPECT_EQ(replaced["headers"]["User-ID"], "2002");
  EXPECT_EQ(replaced["headers"]["X-Recaptcha-Token"], "captcha");
  // The removal is applied after the extra headers, so even an Authorization given there is
  // dropped. User-ID is not affected.
  const auto removed = echoed(send(RequestType::GET, "echo", {.disableAuthorization = true, .extraHeaders = extra}));
  EXPECT_FALSE(removed["headers"].contains("Authorization"));
  EXPECT_EQ(removed["headers"]["User-ID"], "2002");
}

TEST_F(MainNetworkClientTest, RefusesOutsideHeaderValuesThatBreakTheLine) {
  // Sent as it stands, the line break would end this header and make the rest of the value a
  // header of its own.
  auto f = client.request(RequestType::GET, "echo", {.extraHeaders = {{"X-Recaptcha-Token", "t\r\nAuthorization: x"}}});
  EXPECT_TRUE(failure<platform::HeaderRejected>(std::move(f)));
}

TEST_F(MainNetworkClientTest, ReviewModeReplacesTheSessionUnlessSkipped) {
  config().reviewAuthToken = "tok-review";
  config().reviewAuthId = "9001";
  config().testMode = true;
  // No stored session: nothing to replace.
  EXPECT_EQ(value(wait(client.getHeaders()), "Authorization"), "");

  // Review credentials take the place of a stored session and do not create one, so the
  // replacement shows only after this sign-in.
  signIn("tok-1001", "1001");
  const auto review = wait(client.getHeaders());
  EXPECT_EQ(value(review, "Authorization"), "tok-review");
  EXPECT_EQ(value(review, "User-ID"), "9001");
  // Despite its name, skipHeaders leaves out just the replacement: the session headers are still
  // sent, with the stored values.
  const auto skipped = wait(client.getHeaders(/*skipHeaders=*/true));
  EXPECT_EQ(value(skipped, "Authorization"), "tok-1001");
  EXPECT_EQ(value(skipped, "User-ID"), "1001");
  const auto onWire = echoed(send(RequestType::GET, "echo", {.skipHeaders = true}));
  EXPECT_EQ(onWire["headers"]["Authorization"], "tok-1001");

  config().testMode = false;
  config().guestMode = true;  // a guest session is review mode too
  EXPECT_EQ(value(wait(client.getHeaders()), "Authorization"), "tok-review");

  // Without review credentials the request fails with the review sign-in's text.
  config().reviewAuthToken.reset();
  const auto error = failure<CustomException>(client.request(RequestType::GET, "echo"));
  ASSERT_TRUE(error);
  EXPECT_EQ(error->toString(), "Some error occured");
}

}  // namespace
}  // namespace app
