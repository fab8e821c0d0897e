/*
 * Drives the HTTP client, file uploads and event streams against scripted loopback servers that
 * redirect, stall, trickle, flood or hang up, and checks both what the caller gets and what went
 * over the wire. A test starts its servers, sends, and turns the fake loop until a future or a
 * stream handler reports. Scripts meanwhile run on server threads, one per connection, so the
 * counters and flags they share with a test are atomic. The servers keep the requests they read,
 * which is how a test shows that something was not sent or not repeated. The redirect rule is also
 * checked alone, from a table.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>

#include "engine/core/fake_event_loop.h"
#include "platform/http/event_stream.h"
#include "platform/http/http_client.h"
#include "platform/http/http_upload.h"
#include "platform/http/redirect_rule.h"
#include "tests/platform/http/hostile_server.h"
#include "tests/platform/http/sink_server.h"

namespace platform {
namespace {

using namespace std::chrono_literals;
using testing::HasSubstr;
using testing::Not;
using testing_support::HostileServer;

// Each line in `extraHeaders` must bring its own "\r\n", since the length header follows it
// directly. The reply closes its connection, so the client's next request comes on a new one and
// starts the script afresh.
std::string rawReply(const std::string& status, const std::string& extraHeaders, const std::string& body) {
  return "HTTP/1.1 " + status + "\r\n" + extraHeaders + "Content-Length: " + std::to_string(body.size()) +
         "\r\nConnection: close\r\n\r\n" + body;
}

// The script holds its own copy of the bytes, because it runs on connection threads long after
// this call has returned.
HostileServer::Script answering(std::string bytes) {
  return [bytes](HostileServer::Connection& c, const std::string&) { c.send(bytes); };
}

// `size` zero bytes, gzip-compressed (about a thousandth of the size).
std::string gzipOfZeros(std::size_t size) {
  // The zeroed struct selects zlib's own allocator. In the call below, 15 is the largest window
  // and the added 16 asks for a gzip wrapper in place of a zlib one.
  z_stream z{};
  deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 9, Z_DEFAULT_STRATEGY);
  const std::string zeros(1 << 20, '\0');
  std::string out;
  char buffer[1 << 16];
  // One megabyte of zeros serves as input again and again, and a new piece is handed over when
  // deflate has used up the last: 64 MiB goes in as 64 full pieces, 1000 bytes as one short piece.
  // Output is taken after each call, whatever its amount, possibly none.
  for (std::size_t left = size; left > 0 || z.avail_in > 0;) {
    if (z.avail_in == 0) {
      const std::size_t piece = std::min(left, zeros.size());
      z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(zeros.data()));
      z.avail_in = static_cast<uInt>(piece);
      left -= piece;
    }
    z.next_out = reinterpret_cast<Bytef*>(buffer);
    z.avail_out = sizeof buffer;
    deflate(&z, Z_NO_FLUSH);
    out.append(buffer, sizeof buffer - z.avail_out);
  }
  // Deflate still holds data when the input is used up. Z_FINISH is repeated with a fresh buffer
  // until Z_STREAM_END, as one buffer may not take the rest along with the gzip trailer.
  int rc;
  do {
    z.next_out = reinterpret_cast<Bytef*>(buffer);
    z.avail_out = sizeof buffer;
    rc = deflate(&z, Z_FINISH);
    out.append(buffer, sizeof buffer - z.avail_out);
  } while (rc != Z_STREAM_END);
  deflateEnd(&z);
  return out;
}

class HostileServerTest : public testing::Test {
 protected:
  engine::Future<HttpResponse> send(HttpRequest request) { return client.send(std::move(request)); }
  // The loop has to be turned here for the future to become ready; get() then gives the reply or
  // throws the error the request ended with.
  HttpResponse await(engine::Future<HttpResponse> future) {
    EXPECT_TRUE(loop.runUntil([&] { return future.isReady(); }, 60s));
    return future.get();
  }
  // For requests that must fail. An exception other than HttpError passes through to the test,
  // while a success is recorded as a failure and answered with a placeholder error, so the
  // caller's next checks still have something to read.
  HttpError awaitError(engine::Future<HttpResponse> future) {
    EXPECT_TRUE(loop.runUntil([&] { return future.isReady(); }, 60s));
    try {
      future.get();
    } catch (const HttpError& e) {
      return e;
    }
    ADD_FAILURE() << "the request succeeded";
    return HttpError(HttpErrorKind::Connection, "none");
  }

  // The app's secrets, as its API requests carry them.
  static HttpHeaders secrets() { return {{"Auth-Key", "client-key"}, {"ios_token", "token-7"}, {"User-ID", "7"}}; }
  static MultipartBody passwordForm() { return MultipartBody{{{"email", "asha@example.com"}, {"password", "hunter2"}}}; }

  // Declared before the client, so it is destroyed after it.
  engine::FakeEventLoop loop;
  HttpClient client;
};

// ---- Redirects

TEST_F(HostileServerTest, RedirectToAnotherHostTakesNoHeadersAndNoBody) {
  // Started first because the other server's Location needs its address. Both are loopback
  // servers, but each has an origin of its own, and that makes this one "another host".
  HostileServer elsewhere(answering(rawReply("200 OK", "", "landed")));
  HostileServer api(answering(rawReply("302 Found", "Location: " + elsewhere.url("/next") + "\r\n", "")));
  const auto landed = await(send({.method = HttpMethod::Post, .url = api.url("/login"), .headers = secrets(), .body = passwordForm()}));
  EXPECT_EQ(landed.body, "landed");
  ASSERT_EQ(elsewhere.requests().size(), 1u);
  const std::string wire = elsewhere.requests().front();
  // The 302 turns the POST into a GET, which is why the form has no way to go along.
  EXPECT_THAT(wire, HasSubstr("GET /next HTTP/1.1"));
  // Names and values are both looked for, in the request as it arrived, so a value sent under
  // another header name would be found too.
  for (const char* secret : {"Auth-Key", "ios_token", "User-ID", "hunter2", "client-key", "token-7"}) EXPECT_THAT(wire, Not(HasSubstr(secret)));
}

// Unlike 302, the statuses 307 and 308 keep the method and the body. Following them to another
// host would hand over the login form, so the client gives up instead.
TEST_F(HostileServerTest, RedirectThatWouldCarryTheBodyElsewhereIsRefused) {
  HostileServer elsewhere(answering(rawReply("200 OK", "", "landed")));
  for (const char* status : {"307 Temporary Redirect", "308 Permanent Redirect"}) {
    SCOPED_TRACE(status);
    HostileServer api(answering(rawReply(status, "Location: " + elsewhere.url("/grab") + "\r\n", "")));
    const auto error = awaitError(send({.method = HttpMethod::Post, .url = api.url("/login"), .headers = secrets(), .body = passwordForm()}));
    EXPECT_EQ(error.kind(), HttpErrorKind::Refused);
    ASSERT_TRUE(error.response());
    // The error carries the redirect reply itself. stoi stops at the first character that is no
    // digit, so "307 Temporary Redirect" reads as 307.
    EXPECT_EQ(error.response()->status, std::stoi(status));
  }
  // This server stood through both rounds, so an empty list clears 307 and 308 alike.
  EXPECT_TRUE(elsewhere.requests().empty());
}

TEST_F(HostileServerTest, RedirectOnTheSameHostKeepsHeadersAndBodyAfter307) {
  std::atomic<int> seen{0};
  HostileServer api([&seen](HostileServer::Connection& c, const std::string&) {
    // Each reply closes its connection, so the script runs once per request: the first run
    // redirects, the second lets the request in. The Location has no host and is resolved against
    // the server that sent it.
    c.send(++seen == 1 ? rawReply("307 Temporary Redirect", "Location: /v2/login\r\n", "") : rawReply("200 OK", "", "in"));
  });
  EXPECT_EQ(await(send({.method = HttpMethod::Post, .url = api.url("/login"), .headers = secrets(), .body = passwordForm()})).body, "in");
  ASSERT_EQ(api.requests().size(), 2u);
  const std::string second = api.requests()[1];
  EXPECT_THAT(second, HasSubstr("POST /v2/login HTTP/1.1"));
  for (const char* kept : {"Auth-Key: client-key", "ios_token: token-7", "User-ID: 7", "hunter2"}) EXPECT_THAT(second, HasSubstr(kept));
}

// A stream follows the rule of requests: the caller's headers go along on its own host only.
TEST_F(HostileServerTest, EventStreamRedirectedToAnotherHostTakesNoneOfTheCallersHeaders) {
  const auto streaming = [](HostileServer::Connection& c, const std::string&) {
    if (!c.send("HTTP/1.1 200 OK\r\nContent-Type: text/event-stream\r\n\r\nevent: put\ndata: landed\n\n")) return;
    // Keeps the connection open so that the stream does not end while the test looks at it; the
    // pause breaks off early when the server is destroyed.
    c.pause(30s);
  };
  HostileServer elsewhere(streaming);
  std::atomic<int> seen{0};
  HostileServer service([&](HostileServer::Connection& c, const std::string&) {
    // The stream takes two hops: /stream goes by 307 to /v2/stream on the same server, and that
    // goes by 302 to the other one. The first hop must keep the headers and the second must drop
    // them.
    if (++seen == 1) {
      c.send(rawReply("307 Temporary Redirect", "Location: /v2/stream\r\n", ""));
      return;
    }
    c.send(rawReply("302 Found", "Location: " + elsewhere.url("/stream") + "\r\n", ""));
  });
  std::vector<std::string> events;
  std::exception_ptr closed;
  auto stream = EventStream::open({.url = service.url("/stream"), .headers = secrets()},
                                  {.onEvent = [&](ServerSentEvent event) { events.push_back(event.data); },
                                   .onClosed = [&](std::exception_ptr e) { closed = e; }});
  // Also stops when the stream closes with an error, so that a failure shows at once and not after
  // the full wait.
  ASSERT_TRUE(loop.runUntil([&] { return !events.empty() || closed; }, 60s));
  EXPECT_FALSE(closed);
  EXPECT_EQ(events, std::vector<std::string>{"landed"});
  // On its own host the stream kept the caller's headers; elsewhere it took none.
  ASSERT_EQ(service.requests().size(), 2u);
  EXPECT_THAT(service.requests()[1], HasSubstr("GET /v2/stream HTTP/1.1"));
  for (const char* kept : {"Auth-Key: client-key", "ios_token: token-7", "User-ID: 7"}) EXPECT_THAT(service.requests()[1], HasSubstr(kept));
  ASSERT_EQ(elsewhere.requests().size(), 1u);
  const std::string wire = elsewhere.requests().front();
  EXPECT_THAT(wire, HasSubstr("GET /stream HTTP/1.1"));
  // This header belongs to the stream and not to the caller, so it goes to the other host as well.
  EXPECT_THAT(wire, HasSubstr("Accept: text/event-stream"));
  for (const char* secret : {"Auth-Key", "ios_token", "User-ID", "client-key", "token-7"}) EXPECT_THAT(wire, Not(HasSubstr(secret)));
}

TEST_F(HostileServerTest, EventStreamRedirectLoopEndsTheStreamWithAnError) {
  HostileServer service(answering(rawReply("302 Found", "Location: /again\r\n", "")));
  std::exception_ptr closed;
  // A flag apart from the exception, because an orderly end also calls onClosed, with a null
  // pointer; `closed` alone could not tell that from a stream still open.
  bool ended = false;
  auto stream = EventStream::open({.url = service.url("/stream")}, {.onEvent = [](ServerSentEvent) {},
                                                                   .onClosed = [&](std::exception_ptr e) {
                                                                     ended = true;
                                                                     closed = e;
                                                                   }});
  ASSERT_TRUE(loop.runUntil([&] { return ended; }, 60s));
  ASSERT_TRUE(closed) << "ended as if in order";
  try {
    std::rethrow_exception(closed);
  } catch (const HttpError& e) {
    EXPECT_THAT(e.what(), HasSubstr("more than 5 redirects"));
  }
  // The first request and the five redirects that were followed; the sixth reply is the one that
  // breaks the limit.
  EXPECT_EQ(service.requests().size(), 6u);
}

// Calls followRedirect directly, with no server or loop. Headers stay when scheme, host and port
// all match, with the host's case ignored and a missing port read as the default one. A step from
// https down to http is refused even on the same host.
TEST(RedirectRule, FollowsByOriginAndNeverLeavesHttps) {
  struct Case {
    const char* name;
    HttpMethod method;
    bool withBody;
    int status;
    const char* from;
    const char* to;
    std::optional<HttpMethod> goesOnAs;  // none: refused
    // Not looked at in a refused case, which leaves the loop before the headers are checked.
    bool keepsHeaders;
  };
  for (const Case& c : std::vector<Case>{
           {"https to http, same host", HttpMethod::Get, false, 302, "https://api.example.com/a", "http://api.example.com/a", std::nullopt, false},
           {"https to https elsewhere", HttpMethod::Get, false, 302, "https://api.example.com/a", "https://cdn.example.net/a", HttpMethod::Get, false},
           {"default port is the same origin", HttpMethod::Get, false, 301, "http://API.example.com/a", "http://api.example.com:80/b", HttpMethod::Get, true},
           {"another port is another origin", HttpMethod::Get, false, 301, "http://api.example.com/a", "http://api.example.com:8080/b", HttpMethod::Get, false},
           {"303 after a post becomes a get", HttpMethod::Post, true, 303, "https://api.example.com/a", "https://api.example.com/b", HttpMethod::Get, true},
           {"302 after a post elsewhere, no body", HttpMethod::Post, true, 302, "https://api.example.com/a", "https://cdn.example.net/b", HttpMethod::Get, false},
           {"308 keeps a put on the same host", HttpMethod::Put, true, 308, "https://api.example.com/a", "https://api.example.com/b", HttpMethod::Put, true},
           {"307 of a delete elsewhere, no body to lose", HttpMethod::Delete, false, 307, "https://api.example.com/a", "https://cdn.example.net/b", HttpMethod::Delete, false},
       }) {
    SCOPED_TRACE(c.name);
    HttpRequest request{.method = c.method, .url = c.from, .headers = {{"Auth-Key", "k"}}};
    if (c.withBody) request.body = RawBody{"application/json", "{}"};
    const auto next = followRedirect(request, c.status, c.to);
    if (!c.goesOnAs) {
      EXPECT_TRUE(std::holds_alternative<RedirectRefused>(next));
      continue;
    }
    // The reason is read just when the assertion fails, as gtest evaluates the message in that
    // case alone; on a followed redirect this std::get would throw.
    ASSERT_TRUE(std::holds_alternative<HttpRequest>(next)) << std::get<RedirectRefused>(next).reason;
    const auto& followed = std::get<HttpRequest>(next);
    EXPECT_EQ(followed.url, c.to);
    EXPECT_EQ(followed.method, *c.goesOnAs);
    EXPECT_EQ(followed.headers.empty(), !c.keepsHeaders);
    // The body must be gone if there was none or if the request became a GET. The 303 after a POST
    // loses its body this way, while the 308 of a PUT still has it.
    EXPECT_EQ(std::holds_alternative<std::monostate>(followed.body), !c.withBody || *c.goesOnAs == HttpMethod::Get);
  }
}

// ---- What a server may send

TEST_F(HostileServerTest, CompressedBombStopsAtTheBodyCap) {
  // The 64 MiB shrink to roughly 64 KiB on the wire, far under the cap of 1 MiB. The refusal
  // therefore has to come from counting the bytes as they are unpacked, not from the
  // Content-Length.
  const std::string bomb = gzipOfZeros(64u << 20);
  HostileServer server(answering(rawReply("200 OK", "Content-Type: application/octet-stream\r\nContent-Encoding: gzip\r\n", bomb)));
  const auto error = awaitError(send({.url = server.url(), .limits = HttpLimits{.maxBodyBytes = 1u << 20}}));
  EXPECT_EQ(error.kind(), HttpErrorKind::Refused);
  EXPECT_THAT(error.what(), HasSubstr("larger than 1048576 bytes"));

  // Within the cap the same kind of reply is fine.
  HostileServer small(answering(rawReply("200 OK", "Content-Encoding: gzip\r\n", gzipOfZeros(1000))));
  EXPECT_EQ(await(send({.url = small.url(), .limits = HttpLimits{.maxBodyBytes = 1u << 20}})).body, std::string(1000, '\0'));
}

TEST_F(HostileServerTest, ReplyTricklingUnderTheMinimumRateTimesOut) {
  // A byte every 100 ms, each well within the read time-out; 20 s for the whole reply.
  HostileServer server([](HostileServer::Connection& c, const std::string&) {
    if (!c.send("HTTP/1.1 200 OK\r\nContent-Length: 200\r\nConnection: close\r\n\r\n")) return;
    for (int i = 0; i < 200; ++i)
      if (!c.pause(100ms) || !c.send("x")) return;
  });
  // About 10 bytes arrive each second where 100 are asked for. The gaps of 100 ms stay well under
  // the read time-out of 1 s, so that alone would let the reply run on to its end.
  const auto error = awaitError(send({.url = server.url(), .timeouts = HttpTimeouts{.connect = 2s, .read = 1s},
                                      .limits = HttpLimits{.minBytesPerSecond = 100}}));
  EXPECT_EQ(error.kind(), HttpErrorKind::Timeout);
}

// ---- A connection that closes before the reply

std::size_t countOf(const std::vector<std::string>& requests, const std::string& line) {
  // Compares the start of the request, which is its request line. Callers end `line` with a space
  // so that a path is matched whole: "GET /read " does not count a request for "/reader".
  return std::count_if(requests.begin(), requests.end(), [&](const std::string& r) { return r.starts_with(line); });
}

// libcurl sends a request again on a fresh connection when a reused one closes before any
// reply. The server may have acted on the first copy: a request that changes something goes out
// once and fails, so the student can decide to try again; a GET goes again.
TEST_F(HostileServerTest, ARequestThatChangesSomethingGoesOutOnceWhenItsConnectionClosesAGetGoesAgain) {
  HostileServer server(testing_support::answersOnceThenDrops);
  // The process id keeps test runs that go on side by side from sharing a file.
  const auto file = std::filesystem::temp_directory_path() / ("bf-once-" + std::to_string(::getpid()) + ".txt");
  std::ofstream(file) << "answer sheet";
  struct Case {
    const char* name;
    HttpMethod method;
    HttpBody body;
    // When set, `body` stays empty and the file goes out through sendFile.
    bool fromFile = false;
  };
  // PUT and DELETE are held to the same rule as POST and PATCH, with or without a body, although
  // HTTP itself counts them as repeatable.
  const std::vector<Case> cases = {
      {"POST", HttpMethod::Post, RawBody{"application/json", R"({"test_id":"4101"})"}},
      {"POST", HttpMethod::Post, passwordForm()},
      {"POST", HttpMethod::Post, {}, true},
      {"PUT", HttpMethod::Put, {}, true},
      {"PUT", HttpMethod::Put, std::monostate{}},
      {"PATCH", HttpMethod::Patch, RawBody{"application/json", "{}"}},
      {"DELETE", HttpMethod::Delete, std::monostate{}},
  };
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const auto& c = cases[i];
    const std::string path = "/submit-" + std::to_string(i);
    SCOPED_TRACE(std::string(c.name) + " " + path);
    // Leaves a kept-alive connection behind for the next request to reuse. It is repeated in each
    // round because the server drops that connection once it has read the second request.
    EXPECT_EQ(await(send({.url = server.url("/open")})).body, "open");
    HttpRequest request{.method = c.method, .url = server.url(path), .body = c.body};
    const auto error = awaitError(c.fromFile ? sendFile(std::move(request), {"text/plain", file}) : send(std::move(request)));
    EXPECT_EQ(error.kind(), HttpErrorKind::Connection);
    EXPECT_FALSE(error.response());
    // A count of one says two things: the request did reach the server before the connection
    // closed, and no second copy followed it.
    EXPECT_EQ(countOf(server.requests(), std::string(c.name) + " " + path + " "), 1u);
  }
  // The same setting for a GET: the first copy dies with the reused connection, and the repeat
  // arrives on a new one, where the script answers "again".
  EXPECT_EQ(await(send({.url = server.url("/open")})).body, "open");
  EXPECT_EQ(await(send({.url = server.url("/read")})).body, "again");
  EXPECT_EQ(countOf(server.requests(), "GET /read "), 2u) << "once on the closed connection, once on a fresh one";
  std::filesystem::remove(file);
}

// ---- Bodies from files

TEST_F(HostileServerTest, AFileBodyGoesFromTheDiskAndALongOneReportsItsProgressOnTheLoop) {
  constexpr std::uint64_t kSize = 48ull << 20;
  const auto file = std::filesystem::temp_directory_path() / ("bf-sheet-" + std::to_string(::getpid()) + ".pdf");
  {
    // Sparse between its first and last bytes: the disk holds almost nothing of it.
    std::ofstream out(file, std::ios::binary);
    out << "%PDF-first bytes";
    // Both texts are 16 bytes long, so writing the second at kSize - 16 makes the file exactly
    // kSize bytes, with known bytes at either end for the sink to compare.
    out.seekp(static_cast<std::streamoff>(kSize - 16));
    out << "last bytes %%EOF";
  }
  testing_support::SinkServer sink;
  for (const HttpMethod method : {HttpMethod::Put, HttpMethod::Post}) {
    std::vector<HttpProgress> reports;
    auto reply = sendFile({.method = method, .url = sink.url("/bucket")}, {"application/pdf", file},
                          [&](HttpProgress progress) { reports.push_back(progress); });
    // Heard on this loop while the bytes are still going: nothing of the upload holds the loop.
    ASSERT_TRUE(loop.runUntil([&] { return !reports.empty() || reply.isReady(); }, 60s));
    EXPECT_FALSE(reply.isReady()) << "a report came before the reply";
    EXPECT_EQ(await(std::move(reply)).status, 200);
    // One report for each further megabyte (a hundredth of 48 MB is less).
    EXPECT_GE(reports.size(), 40u);
    // At most one report for each whole step of the file.
    EXPECT_LE(reports.size(), kSize / kProgressStep);
    // The division gives the number of whole steps sent so far. It must grow from each report to
    // the next, so two reports inside one step would fail here.
    for (std::size_t i = 1; i < reports.size(); ++i) EXPECT_GT(reports[i].sent / kProgressStep, reports[i - 1].sent / kProgressStep);
    EXPECT_EQ(reports.back().total, kSize);
    EXPECT_EQ(reports.back().sent, kSize) << "the last says all has gone";
  }
  const auto received = sink.received();
  ASSERT_EQ(received.size(), 2u);
  for (const auto& r : received) {
    EXPECT_EQ(r.bodyBytes, kSize);
    EXPECT_EQ(r.first, "%PDF-first bytes");
    EXPECT_EQ(r.last, "last bytes %%EOF");
    EXPECT_THAT(r.head, HasSubstr("Content-Type: application/pdf"));
  }
  EXPECT_THAT(received[0].head, testing::StartsWith("PUT /bucket "));
  EXPECT_THAT(received[1].head, testing::StartsWith("POST /bucket "));

  // A small file says nothing of its progress; a file that is not there fails before sending.
  const auto small = std::filesystem::temp_directory_path() / ("bf-small-" + std::to_string(::getpid()) + ".txt");
  std::ofstream(small) << "tiny";
  std::vector<HttpProgress> reports;
  EXPECT_EQ(await(sendFile({.method = HttpMethod::Put, .url = sink.url("/small")}, {"text/plain", small},
                           [&](HttpProgress progress) { reports.push_back(progress); }))
                .status,
            200);
  EXPECT_TRUE(reports.empty());
  std::filesystem::remove(small);
  // Removed before the last request, which needs a path with nothing at it.
  std::filesystem::remove(file);
  const auto missing = awaitError(sendFile({.method = HttpMethod::Put, .url = sink.url("/gone")}, {"application/pdf", file}));
  EXPECT_THAT(missing.what(), HasSubstr(file.string()));
  // The two long uploads and the small one.
  EXPECT_EQ(sink.received().size(), 3u) << "nothing went for the missing file";
}

TEST_F(HostileServerTest, JsonNestedTooDeepIsRefusedNotParsed) {
  // The brackets balance, so this is valid JSON, and its depth of 10000 is the one thing to refuse
  // it for.
  const std::string deep = std::string(10000, '[') + std::string(10000, ']');
  HostileServer server(answering(rawReply("200 OK", "Content-Type: application/json\r\n", deep)));
  const auto error = awaitError(send({.url = server.url()}));
  EXPECT_EQ(error.kind(), HttpErrorKind::Refused);
  EXPECT_THAT(error.what(), HasSubstr("nests deeper than 256 levels"));
}

TEST_F(HostileServerTest, EventStreamLineThatNeverEndsIsRefused) {
  HostileServer server([](HostileServer::Connection& c, const std::string&) {
    if (!c.send("HTTP/1.1 200 OK\r\nContent-Type: text/event-stream\r\n\r\nevent: put\ndata: ")) return;
    // With no line end in 20 MiB, the reader would have to hold the whole line. Once the client
    // gives up, a send fails and the script stops.
    const std::string piece(1 << 20, 'a');
    for (int i = 0; i < 20; ++i)
      if (!c.send(piece)) return;
  });
  bool ended = false;
  std::exception_ptr error;
  auto stream = EventStream::open({.url = server.url()}, {.onEvent = [](ServerSentEvent) {},
                                                          .onClosed = [&](std::exception_ptr e) {
                                                            ended = true;
                                                            error = e;
                                                          }});
  ASSERT_TRUE(loop.runUntil([&] { return ended; }, 60s));
  ASSERT_TRUE(error) << "ended as if in order";
  try {
    std::rethrow_exception(error);
  } catch (const HttpError& e) {
    EXPECT_EQ(e.kind(), HttpErrorKind::Refused);
  }
}

// Events that arrive in one read reach the loop together: all of them, in order, and none after
// a handler has closed the stream.
TEST_F(HostileServerTest, EventStreamBurstArrivesInOrderAndStopsWhenClosed) {
  HostileServer server([](HostileServer::Connection& c, const std::string&) {
    // All five events go out in a single send so that they can arrive in one read; the fifth
    // stands behind the one whose handler closes the stream.
    if (!c.send("HTTP/1.1 200 OK\r\nContent-Type: text/event-stream\r\n\r\n"
                "event: put\ndata: 1\n\nevent: put\ndata: 2\n\nevent: put\ndata: 3\n\nevent: stop\ndata: 4\n\n"
                "event: put\ndata: 5\n\n"))
      return;
    c.pause(30s);
  });
  std::vector<std::string> seen;
  std::unique_ptr<EventStream> stream;
  stream = EventStream::open({.url = server.url()}, {.onEvent = [&](ServerSentEvent event) {
                                                       seen.push_back(event.data);
                                                       // The handler destroys the stream that is calling
                                                       // it. `stream` is declared before the open so that
                                                       // the handler can refer to it, and its being empty
                                                       // is what ends the wait below.
                                                       if (event.event == "stop") stream.reset();
                                                     },
                                                     .onClosed = [](std::exception_ptr) {}});
  ASSERT_TRUE(loop.runUntil([&] { return !stream; }, 60s));
  // Runs whatever is still queued on the loop, so that a fifth event delivered late would show up
  // in `seen`.
  loop.runUntilIdle();
  EXPECT_EQ(seen, (std::vector<std::string>{"1", "2", "3", "4"}));
}

// The streams of a process share one reading thread: one that the server ends and one that its
// owner closes stop alone, while the third goes on hearing its server.
TEST_F(HostileServerTest, EventStreamsEndOneByOneWhileTheOthersGoOn) {
  // Declared before the server, whose scripts refer to it, so it outlives the server.
  std::atomic<bool> later{false};
  HostileServer server([&later](HostileServer::Connection& c, const std::string& request) {
    // Cuts the path out of the request line without its slash: in "GET /ends HTTP/1.1" the slash
    // is at 4 and the next space at 9, so four characters from 5 on give "ends".
    const auto name = request.substr(request.find('/') + 1, request.find(' ', 4) - request.find('/') - 1);
    if (!c.send("HTTP/1.1 200 OK\r\nContent-Type: text/event-stream\r\n\r\nevent: put\ndata: " + name + " 1\n\n")) return;
    // Leaving the script shuts the connection, and with neither a length nor chunks in the reply
    // this counts as an orderly end.
    if (name == "ends") return;
    while (!later)
      if (!c.pause(5ms)) return;
    if (!c.send("event: put\ndata: " + name + " 2\n\n")) return;
    c.pause(30s);
  });
  std::map<std::string, std::vector<std::string>> seen;
  std::map<std::string, int> closed;
  std::map<std::string, std::unique_ptr<EventStream>> streams;
  for (const std::string name : {"ends", "closed", "goes-on"})
    streams[name] = EventStream::open({.url = server.url("/" + name)}, {.onEvent = [&seen, name](ServerSentEvent event) {
                                                                          seen[name].push_back(event.data);
                                                                        },
                                                                        .onClosed = [&closed, name](std::exception_ptr error) {
                                                                          // One number tells both how and how often a stream
                                                                          // closed: 1 is a single orderly end, 2 would be two
                                                                          // of them, and an error adds 100.
                                                                          closed[name] += error ? 100 : 1;
                                                                        }});
  ASSERT_TRUE(loop.runUntil([&] { return seen.size() == 3 && closed.count("ends"); }, 60s));
  EXPECT_EQ(closed["ends"], 1) << "an orderly end, reported once";
  streams.erase("closed");
  // Set after the erase on purpose. The script for "closed" is also waiting on this flag, and its
  // second event must not come while the owner still has the stream.
  later = true;
  ASSERT_TRUE(loop.runUntil([&] { return seen["goes-on"].size() == 2; }, 60s));
  EXPECT_EQ(seen["goes-on"], (std::vector<std::string>{"goes-on 1", "goes-on 2"}));
  EXPECT_EQ(seen["closed"], std::vector<std::string>{"closed 1"});
  EXPECT_EQ(seen["ends"], std::vector<std::string>{"ends 1"});
  EXPECT_EQ(closed.count("closed"), 0u) << "no handler after the owner closed it";
  EXPECT_EQ(closed.count("goes-on"), 0u);
}

// Sixteen requests hang on one server: the next one to that server still gets through, long
// before they give up, and another server is not held up at all.
TEST_F(HostileServerTest, RequestsStalledOnOneHostDoNotHoldUpTheNext) {
  std::atomic<int> arrived{0};
  HostileServer slow([&arrived](HostileServer::Connection& c, const std::string&) {
    // The first sixteen are held for 30 s, longer than their own time-outs of 20 s, so none of
    // them gets a reply; the seventeenth is answered at once.
    if (++arrived <= 16) {
      c.pause(30s);
      return;
    }
    c.send(rawReply("200 OK", "", "quick"));
  });
  HostileServer other(answering(rawReply("200 OK", "", "other")));
  std::vector<engine::Future<HttpResponse>> stalled;
  for (int i = 0; i < 16; ++i) stalled.push_back(send({.url = slow.url(), .timeouts = HttpTimeouts{.connect = 20s, .read = 20s}}));
  // All sixteen must have arrived before the next request is sent, or that one could be counted
  // among the first sixteen and hang too. This wait blocks the thread without turning the loop, so
  // the requests have to go out without its help.
  ASSERT_TRUE(slow.waitForRequests(16, 20s));

  EXPECT_EQ(await(send({.url = other.url()})).body, "other");
  EXPECT_EQ(await(send({.url = slow.url(), .timeouts = HttpTimeouts{.connect = 20s, .read = 20s}})).body, "quick");
  // If the stalled requests had ended first, "quick" would prove nothing; they must still be
  // waiting at this point.
  for (const auto& f : stalled) EXPECT_FALSE(f.isReady()) << "got through only once the stalled ones gave up";
}

}  // namespace
}  // namespace platform
