/*
 * Sends real requests from an HttpClient to scripted loopback servers and checks both ends: the
 * bytes that reached the socket, and the response or HttpError that came back. A test starts a
 * server with a fixed answer, calls send() for a future, then runs the fixture's fake loop through
 * await() or awaitError() until that future is ready. The raw server stores a request before
 * answering it, so the captured bytes can be read as soon as the reply is in. Refused headers are
 * the exception: their future has already failed when send() returns.
 */
#include "platform/http/http_client.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/fake_event_loop.h"
#include "tests/platform/http/keep_alive_server.h"
#include "tests/platform/http/raw_http_server.h"

namespace platform {
namespace {

using testing::HasSubstr;
using testing::Not;
using testing_support::KeepAliveServer;
using testing_support::RawHttpServer;

// Content-Length is counted from the body, so an empty body gives 0 and the client knows where the
// reply ends. "Connection: close" matches RawHttpServer, which reads one request per connection
// and shuts the socket down after answering.
std::string reply(const std::string& status, const std::string& type, const std::string& body) {
  return "HTTP/1.1 " + status + "\r\nContent-Type: " + type + "\r\nContent-Length: " + std::to_string(body.size()) +
         "\r\nConnection: close\r\n\r\n" + body;
}

class HttpClientTest : public testing::Test {
 protected:
  // Waits (in real time, the fake clock stays) for the transfer thread's answer.
  template <class T>
  T await(engine::Future<T>& future) {
    // A non-fatal check, because ASSERT_TRUE can't be used in a function that returns a value.
    // get() therefore still runs when the wait fails.
    EXPECT_TRUE(loop.runUntil([&] { return future.isReady(); }));
    return future.get();
  }
  // Takes the future by value: a call to send() can be passed straight in, while a named future
  // has to be moved. An exception other than HttpError isn't caught here and reaches the test.
  HttpError awaitError(engine::Future<HttpResponse> future) {
    EXPECT_TRUE(loop.runUntil([&] { return future.isReady(); }));
    try {
      future.get();
    } catch (const HttpError& e) {
      return e;
    }
    // FAIL() would need a void function, so the failure is recorded and a placeholder error
    // returned. Later checks on its kind then say nothing about the client.
    ADD_FAILURE() << "the request succeeded";
    return HttpError(HttpErrorKind::Connection, "none");
  }

  // Declared before the client, so it is destroyed after it and outlives the requests the client
  // still has.
  engine::FakeEventLoop loop;
  HttpClient client;
};

TEST_F(HttpClientTest, SendsHeadersInOrderAndEmptyValuesAsEmptyHeaders) {
  RawHttpServer server(reply("200 OK", "text/plain", "hi"));
  // Zeta before Alpha is neither sorted order nor its reverse, so a client that reorders headers
  // is caught.
  auto f = client.send({.url = server.url("/p?a=1"),
                        .headers = {{"Zeta", "1"}, {"Authorization", ""}, {"Alpha", "2"}, {"User-ID", ""}}});
  EXPECT_EQ(await(f).body, "hi");
  const std::string wire = server.request();
  EXPECT_THAT(wire, HasSubstr("GET /p?a=1 HTTP/1.1\r\n"));
  // One unbroken string checks order and adjacency together. An empty value must leave the name
  // and colon on the wire, with no space after them.
  EXPECT_THAT(wire, HasSubstr("\r\nZeta: 1\r\nAuthorization:\r\nAlpha: 2\r\nUser-ID:\r\n"));
  EXPECT_THAT(wire, Not(HasSubstr("Expect:")));
}

TEST_F(HttpClientTest, BodiesByMethod) {
  struct Case {
    const char* name;
    HttpRequest request;
    std::vector<std::string> expected;
    std::vector<std::string> absent;
  };
  // The cases share the fixture's client and run in this order. The last one depends on the patch
  // coming directly before it, so new cases belong above that pair.
  std::vector<Case> cases;
  cases.push_back({"put without body", {.method = HttpMethod::Put}, {"PUT / HTTP/1.1", "Content-Length: 0"}, {"Content-Type"}});
  // {"a":1} is 7 bytes, hence the expected length. The blank line in front of the body pins it to
  // the end of the head.
  cases.push_back({"put with json",
                   {.method = HttpMethod::Put, .body = RawBody{"application/json", R"({"a":1})"}},
                   {"PUT / HTTP/1.1", "Content-Type: application/json", "Content-Length: 7", "\r\n\r\n{\"a\":1}"},
                   {}});
  cases.push_back({"post json",
                   {.method = HttpMethod::Post, .body = RawBody{"application/json", "[1]"}},
                   {"POST / HTTP/1.1", "Content-Type: application/json", "\r\n\r\n[1]"},
                   {"x-www-form-urlencoded"}});
  // Each part's value must follow its name after a single blank line, so an extra part header
  // after the name would fail the match.
  cases.push_back({"post form",
                   {.method = HttpMethod::Post, .body = MultipartBody{{{"name", "Asha"}, {"city", "Pune"}}}},
                   {"Content-Type: multipart/form-data; boundary=", "name=\"name\"\r\n\r\nAsha\r\n", "name=\"city\"\r\n\r\nPune\r\n"},
                   {}});
  cases.push_back({"patch json",
                   {.method = HttpMethod::Patch, .body = RawBody{"application/json", "{}"}},
                   {"PATCH / HTTP/1.1", "Content-Type: application/json", "\r\n\r\n{}"},
                   {}});
  // Handles are kept from one request to the next: this one's is the patch's, and none of that goes along.
  cases.push_back({"get after the patch", {}, {"GET / HTTP/1.1"}, {"PATCH", "Content-Type", "Content-Length"}});
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh server for each case, since request() returns the first request a server received.
    // The port is known once it is built, so the URL is filled in afterwards.
    RawHttpServer server(reply("200 OK", "text/plain", ""));
    c.request.url = server.url();
    auto f = client.send(c.request);
    await(f);
    const std::string wire = server.request();
    for (const auto& piece : c.expected) EXPECT_THAT(wire, HasSubstr(piece));
    for (const auto& piece : c.absent) EXPECT_THAT(wire, Not(HasSubstr(piece)));
  }
}

TEST_F(HttpClientTest, DecodesBodiesMarkedAsJson) {
  struct Case {
    std::string type, body;
    bool decoded;
  };
  // The type decides whether a body is parsed: case and parameters don't matter and a +json suffix
  // counts, but "application/jsonp" shows that a matching prefix isn't enough. Malformed JSON
  // leaves json null and the request still succeeds.
  for (const auto& c : std::vector<Case>{{"application/json; charset=utf-8", R"({"a":[1,2]})", true},
                                         {"application/problem+json", "[1]", true},
                                         {"Application/Problem+JSON ; charset=utf-8", "[2]", true},
                                         {"text/JSON", "[3]", true},
                                         {"application/jsonp", "[4]", false},
                                         {"text/html", R"({"a":1})", false},
                                         {"application/json", "{broken", false}}) {
    SCOPED_TRACE(c.type + " " + c.body);
    RawHttpServer server(reply("200 OK", c.type, c.body));
    auto f = client.send({.url = server.url()});
    const auto response = await(f);
    EXPECT_EQ(response.status, 200);
    EXPECT_EQ(response.statusText, "OK");
    EXPECT_EQ(response.body, c.body);
    // Fatal, because the pointer is dereferenced below when decoding was expected.
    ASSERT_EQ(response.json != nullptr, c.decoded);
    if (c.decoded) {
      EXPECT_EQ(*response.json, nlohmann::ordered_json::parse(c.body));
    }
  }
}

// The error holds the whole reply, with its JSON decoded as for a success, so callers can read the
// server's message.
TEST_F(HttpClientTest, StatusOutside2xxFailsCarryingTheReply) {
  RawHttpServer server(reply("404 Not Found", "application/json", R"({"message":"gone"})"));
  const auto error = awaitError(client.send({.url = server.url()}));
  EXPECT_EQ(error.kind(), HttpErrorKind::Status);
  ASSERT_TRUE(error.response());
  EXPECT_EQ(error.response()->status, 404);
  EXPECT_EQ(error.response()->statusText, "Not Found");
  EXPECT_EQ((*error.response()->json)["message"], "gone");
}

TEST_F(HttpClientTest, SilentServerTimesOutWithoutBlockingTheLoop) {
  RawHttpServer server("");  // reads the request and never answers
  // The server accepts and then stays silent, so it is the 150 ms read limit that ends the
  // request, not the 2 s connect limit.
  auto f = client.send({.url = server.url(), .timeouts = HttpTimeouts{.connect = std::chrono::milliseconds(2000), .read = std::chrono::milliseconds(150)}});
  bool ranMeanwhile = false;
  // If send() or the loop waited for the transfer, the future would already be settled by the time
  // this task ran.
  loop.post([&] { ranMeanwhile = true; });
  ASSERT_TRUE(loop.runUntil([&] { return ranMeanwhile; }));
  EXPECT_FALSE(f.isReady());
  const auto error = awaitError(std::move(f));
  EXPECT_EQ(error.kind(), HttpErrorKind::Timeout);
  EXPECT_FALSE(error.response());
}

TEST_F(HttpClientTest, TransportFailuresCarryNoReply) {
  // A port that was just free: nothing listens there.
  std::string refused;
  {
    // Leaving the scope closes the listener, so the port in the saved URL refuses connections.
    RawHttpServer probe("x");
    refused = probe.url();
  }
  const auto connection = awaitError(client.send({.url = refused}));
  EXPECT_EQ(connection.kind(), HttpErrorKind::Connection);
  EXPECT_FALSE(connection.response());

  const auto noHost = awaitError(client.send({.url = "http:///path"}));
  EXPECT_FALSE(noHost.response());
  const auto scheme = awaitError(client.send({.url = "file:///etc/passwd"}));
  EXPECT_EQ(scheme.kind(), HttpErrorKind::BadAddress);
  // Refused while the request is made ready, before any connection: it still ends through the loop.
  const auto unreadable = awaitError(client.send(
      {.method = HttpMethod::Post, .url = refused, .body = MultipartBody{.files = {{.name = "f", .path = "/no/such/file"}}}}));
  // A file that can't be opened is reported as BadAddress, with its path in the message.
  EXPECT_EQ(unreadable.kind(), HttpErrorKind::BadAddress);
  EXPECT_THAT(unreadable.what(), HasSubstr("/no/such/file"));
  EXPECT_FALSE(unreadable.response());
}

// The next burst of requests finds the last one's connections open: a new one would cost a
// handshake with the server.
TEST_F(HttpClientTest, ConnectionsOutlastABurstOfRequests) {
  constexpr int kBurst = 12;
  KeepAliveServer server(kBurst);
  for (int burst = 0; burst < 3; ++burst) {
    std::vector<engine::Future<HttpResponse>> replies;
    // The whole burst must be sent before any reply is awaited: the server answers nobody until 12
    // requests are waiting.
    for (int i = 0; i < kBurst; ++i) replies.push_back(client.send({.url = server.url()}));
    for (auto& reply : replies) EXPECT_EQ(await(reply).body, "ok");
  }
  // Three bursts make 36 requests, yet 12 connections must carry them all. Closing even one
  // between bursts would raise the count.
  EXPECT_EQ(server.connections(), kBurst);
}

TEST_F(HttpClientTest, RefusesHeadersThatCouldSplitTheRequest) {
  // The explicit length of 3 keeps the NUL and the "b"; without it the string would end at "a".
  for (std::string value : {std::string("x\r\nX-Evil: 1"), std::string("x\n"), std::string("a\0b", 3)}) {
    auto f = client.send({.url = "http://127.0.0.1:9/", .headers = {{"Referer", value}}});
    // Checked without running the loop: the refusal is there when send() returns, and no server is
    // needed.
    ASSERT_TRUE(f.hasError());
    EXPECT_THROW(f.get(), HeaderRejected);
  }
  auto badName = client.send({.url = "http://127.0.0.1:9/", .headers = {{"Bad Name", "v"}}});
  EXPECT_THROW(badName.get(), HeaderRejected);
}

}  // namespace
}  // namespace platform
