/*
 * Runs real devservers and talks to them over HTTP, from the identification of a client up to
 * purchases that outlive a restart. Each fixture builds on the one before: the first starts a
 * server and sends requests, the next adds a temporary state folder and account calls, the last
 * adds orders and payments. Restart tests end one server before starting another on the same
 * folder, then compare with a server that has no folder. A separate test walks the sample data
 * files without a server.
 */
#include "devserver/dev_server.h"

#include <gtest/gtest.h>

#include <stdlib.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <nlohmann/json.hpp>

#include "devserver/backend_settings.h"
#include "engine/core/fake_event_loop.h"
#include "platform/cipher/cipher.h"
#include "platform/http/http_client.h"

namespace devserver {
namespace {

using Json = nlohmann::ordered_json;

// Each test gets a freshly started server of its own, so what one test changes there is not seen
// by the next. Helpers build the headers from the same settings the tests compare with.
class DevServerTest : public testing::Test {
 protected:
  void SetUp() override { server.start(); }

  // Encrypts the plain text with AES-128 in CBC mode and sends the result as Base64. The key is
  // used as it is written in the settings, while the IV is kept there as Base64 and must be
  // decoded first.
  std::string token(const std::string& plain) const {
    return platform::base64Encode(
        platform::aes128CbcEncrypt(settings.cipherKey, platform::base64Decode(settings.cipherIv), plain));
  }
  // An empty iosToken still sends the header, with an empty value; the "missing token" case relies
  // on that.
  platform::HttpHeaders clientHeaders(const std::string& iosToken) const {
    return {{"Auth-Key", settings.authKey}, {"Client-Service", "Mirelo"}, {"ios_token", iosToken}};
  }

  // The reply whatever its status.
  platform::HttpResponse send(platform::HttpRequest request) {
    // The request is finished by turning the event loop until the future is ready, so a test reads
    // like a blocking call.
    auto f = platform::HttpClient::shared().send(std::move(request));
    EXPECT_TRUE(loop.runUntil([&] { return f.isReady(); }));
    try {
      return f.get();
    } catch (const platform::HttpError& e) {
      // The client reports a refusal such as 401 by throwing, with the reply inside the error. An
      // error without a reply means no answer came at all, which fails the test and gives back an
      // empty response.
      if (e.response()) return *e.response();
      ADD_FAILURE() << e.what();
      return {};
    }
  }

  // Members are destroyed in reverse order, so the loop outlives the server declared after it.
  engine::FakeEventLoop loop;
  DevServer server;
  BackendSettings settings = BackendSettings::load(DevServerOptions::defaultDataDir() / "backend.json");
};

TEST_F(DevServerTest, SharesTheSampleEditionsValues) {
  // The edition's settings and the back-end's are two separate files that have to agree, or the
  // app built from the edition would be refused. A missing file makes the parse throw, which fails
  // the test too.
  std::ifstream in(std::string(BF_SOURCE_DIR) + "/editions/brightfen/settings.json");
  const auto edition = Json::parse(in);
  EXPECT_EQ(edition["authKey"], settings.authKey);
  EXPECT_EQ(edition["cipherKey"], settings.cipherKey);
  EXPECT_EQ(edition["cipherIv"], settings.cipherIv);
  EXPECT_EQ(edition["doubtServiceToken"], settings.doubtServiceToken);
}

TEST_F(DevServerTest, ChecksTheClientIdentification) {
  const std::string good = token(R"({"timestamp":"1700000000000","is_ios":"1"})");
  struct Case {
    const char* name;
    platform::HttpHeaders headers;
    int status;
    const char* message;
  };
  // Each refused case spoils one thing and keeps the rest valid, so its message shows which check
  // caught it. The last five share one message but fail at different depths: "%%%" is no Base64,
  // "hello" decrypts well but is no JSON, and the last two are JSON with a wrong field.
  const std::vector<Case> cases = {
      {"valid", clientHeaders(good), 200, "Echo"},
      {"no headers", {}, 401, "Invalid client key"},
      {"wrong key", {{"Auth-Key", "other"}, {"Client-Service", "Mirelo"}, {"ios_token", good}}, 401, "Invalid client key"},
      {"wrong service", {{"Auth-Key", settings.authKey}, {"Client-Service", "X"}, {"ios_token", good}}, 401, "Invalid client service"},
      {"missing token", clientHeaders(""), 401, "Invalid request token"},
      {"not Base64", clientHeaders("%%%"), 401, "Invalid request token"},
      {"not JSON", clientHeaders(token("hello")), 401, "Invalid request token"},
      {"not ios", clientHeaders(token(R"({"timestamp":"1","is_ios":"0"})")), 401, "Invalid request token"},
      {"bad timestamp", clientHeaders(token(R"({"timestamp":"soon","is_ios":"1"})")), 401, "Invalid request token"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    for (const auto& base : {server.apiBaseUrl(), server.testPassBaseUrl()}) {
      const auto reply = send({.url = base + "echo", .headers = c.headers});
      EXPECT_EQ(reply.status, c.status);
      // The lines below dereference the JSON, so a reply without it has to end the test here.
      ASSERT_TRUE(reply.isJsonObject());
      EXPECT_EQ((*reply.json)["status"], c.status);
      EXPECT_EQ((*reply.json)["message"], c.message);
    }
  }
}

// A request answered before its body was read (a refusal, a set fault) leaves that body on the
// connection; the next request on it must still get its own answer.
TEST_F(DevServerTest, ARequestAfterOneRefusedWithABodyGetsItsOwnAnswer) {
  const std::string good = token(R"({"timestamp":"1700000000000","is_ios":"1"})");
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    // No identification headers are sent, so the refusal comes while the body {"a":1} is still
    // unread.
    const auto refused = send({.method = platform::HttpMethod::Post,
                               .url = server.apiBaseUrl() + "echo",
                               .body = platform::RawBody{.contentType = "application/json", .bytes = R"({"a":1})"}});
    EXPECT_EQ(refused.status, 401);
    // With this header the client must not use the connection again, so the unread body cannot be
    // taken for the start of the next request.
    EXPECT_EQ(platform::findHeader(refused.headers, "Connection"), "close");
    const auto answered = send({.url = server.apiBaseUrl() + "echo", .headers = clientHeaders(good)});
    EXPECT_EQ(answered.status, 200);
  }
}

TEST_F(DevServerTest, ServesDataFilesOnlyFromItsFolder) {
  // A timestamp of "1" is accepted: the token needs a number there, not a recent time.
  const auto headers = clientHeaders(token(R"({"timestamp":"1","is_ios":"1"})"));
  const auto institute = send({.url = server.apiBaseUrl() + "get/institute", .headers = headers});
  EXPECT_EQ(institute.status, 200);
  EXPECT_EQ((*institute.json)["data"]["name"], "Brightfen Academy");
  // The slashes are written as %2F so that the ".." parts reach the server instead of being folded
  // away as ordinary dot segments of the URL. The last path is absolute once decoded, and
  // std::filesystem drops the folder in front when an absolute path is joined to it.
  for (const char* path : {"get/nothing", "..%2Fbackend", "get%2F..%2F..%2Fbackend", "%2Fetc%2Fpasswd"}) {
    SCOPED_TRACE(path);
    EXPECT_EQ(send({.url = server.apiBaseUrl() + path, .headers = headers}).status, 404);
  }
}

TEST_F(DevServerTest, DoubtServiceWantsItsOwnCredentials) {
  const platform::MultipartBody form{{{"image_url", "http://img.test/q.png"}}};
  const auto refused = send({.method = platform::HttpMethod::Post, .url = server.apiBaseUrl() + "post/doubtnut_ask", .body = form});
  EXPECT_EQ(refused.status, 401);
  // The same form as before, now with the service's token and package name. The usual Auth-Key
  // headers are left out, so these two are enough by themselves.
  const auto answered = send({.method = platform::HttpMethod::Post,
                              .url = server.apiBaseUrl() + "post/doubtnut_ask",
                              .headers = {{"x-auth-token", settings.doubtServiceToken}, {"package_name", settings.doubtServicePackageName}},
                              .body = form});
  EXPECT_EQ(answered.status, 200);
  EXPECT_EQ((*answered.json)["data"]["question_image"], "http://img.test/q.png");
  EXPECT_FALSE((*answered.json)["data"]["matched_questions"].empty());
}

// Two servers on one port would share its connections at random.
TEST_F(DevServerTest, ASecondServerOnATakenPortDoesNotStart) {
  // Built outside the try block, because only start() is expected to throw. The port is the one
  // the fixture's server already holds.
  DevServer second({.port = server.port()});
  try {
    second.start();
    ADD_FAILURE() << "started on a taken port";
  } catch (const std::runtime_error& e) {
    EXPECT_EQ(std::string(e.what()), "port 127.0.0.1:" + std::to_string(server.port()) + " is already in use");
  }

  // The program says so and ends at once (the time limit only guards against a hang).
  const std::string command = "timeout 20 " + std::string(BF_DEVSERVER_PROGRAM) + " --port " +
                              std::to_string(server.port()) + " 2>&1";
  // popen reads standard output only, so the command folds the error stream into it with 2>&1.
  FILE* program = popen(command.c_str(), "r");
  ASSERT_NE(program, nullptr);
  std::string output;
  char buffer[256];
  while (std::fgets(buffer, sizeof buffer, program)) output += buffer;
  // The output is read to its end before this waits for the program. timeout passes on the
  // program's own exit code but gives 124 when it had to stop it, so a hang cannot pass for the
  // expected 1.
  const int status = pclose(program);
  EXPECT_EQ(WEXITSTATUS(status), 1);
  EXPECT_EQ(output, "devserver: port 127.0.0.1:" + std::to_string(server.port()) + " is already in use\n");
}

TEST(DevServerLogTest, VerboseLogsOneLinePerRequest) {
  engine::FakeEventLoop loop;
  testing::internal::CaptureStdout();
  {
    // The capture is already on when this server starts, and the inner block destroys the server
    // before the captured text is read.
    DevServer verbose({.verbose = true});
    verbose.start();
    for (const char* path : {"api/echo", "nothing/here"}) {
      auto f = platform::HttpClient::shared().send({.url = verbose.rootUrl() + path});
      // The future is only waited for and never read, since get() would throw for the 401 and 404
      // expected here.
      EXPECT_TRUE(loop.runUntil([&] { return f.isReady(); }));
    }
    verbose.stop();  // every line is out once the connections' threads have ended
  }
  std::istringstream log(testing::internal::GetCapturedStdout());
  // A multiset leaves the order of the lines open but still counts them, so a request logged twice
  // would fail.
  std::multiset<std::string> lines;
  for (std::string line; std::getline(log, line);) lines.insert(line);
  EXPECT_EQ(lines, (std::multiset<std::string>{"GET /api/echo 401", "GET /nothing/here 404"}));
}


// What the back-end learns, it keeps in its state folder, as a real one keeps its data: a
// profile edit reads back after a restart, and only the account's own session may make it.
class AccountStateTest : public DevServerTest {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "bf-state-XXXXXX").string();
    // mkdtemp writes the folder's final name over the X characters, so it needs the string's own
    // writable buffer.
    state = ::mkdtemp(pattern.data());
    DevServerTest::SetUp();
  }
  // Servers a test started are its local variables and are gone before this runs, so none still
  // uses the folder when it is removed.
  void TearDown() override { std::filesystem::remove_all(state); }

  // An empty path gives a server without a state folder, which keeps nothing after it ends.
  std::unique_ptr<DevServer> started(std::filesystem::path stateDir) {
    auto running = std::make_unique<DevServer>(DevServerOptions{.stateDir = std::move(stateDir)});
    running->start();
    return running;
  }
  // Valid client headers plus the account's session. An empty token still sends an Authorization
  // header, just without a value.
  platform::HttpHeaders sessionHeaders(const std::string& sessionToken) const {
    auto headers = clientHeaders(token(R"({"timestamp":"1700000000000","is_ios":"1"})"));
    headers.push_back({"Authorization", sessionToken});
    return headers;
  }
  // Gives back the whole reply, so the caller can check the "status" inside it. A reply that is no
  // JSON becomes null, and looking up "status" in that yields null, which fails the comparison
  // rather than crashing.
  Json updateProfile(DevServer& on, const std::string& sessionToken, const std::string& userId, const std::string& name) {
    const auto reply = send({.method = platform::HttpMethod::Post,
                             .url = on.apiBaseUrl() + "post/update_profilev3",
                             .headers = sessionHeaders(sessionToken),
                             .body = platform::MultipartBody{{{"name", name}, {"phone", "9876543210"}, {"userid", userId},
                                                              {"district", "North"}, {"update_type", "PROFILE_UPDATE"}}}});
    return reply.json ? *reply.json : Json();
  }
  // Reads the first row of the reply. It sends no session, so a profile can be read back whatever
  // session tried to edit it.
  Json profile(DevServer& on, const std::string& userId) {
    const auto reply = send({.url = on.apiBaseUrl() + "get/get_user_dt?userid=" + userId, .headers = sessionHeaders("")});
    return reply.json ? (*reply.json)["data"][0] : Json();
  }
  // Signs in the sample account 101 with its password and returns the account data from the reply.
  Json signIn(DevServer& on) {
    const auto reply = send({.method = platform::HttpMethod::Post,
                             .url = on.apiBaseUrl() + "post/userLogin",
                             .headers = sessionHeaders(""),
                             .body = platform::MultipartBody{{{"email", "asha@brightfen.test"}, {"password", "asha-pass-1"}}}});
    return reply.json ? (*reply.json)["data"] : Json();
  }

  std::filesystem::path state;
};

TEST_F(AccountStateTest, AProfileEditIsKeptAcrossARestartInTheStateFolder) {
  auto first = started(state);
  EXPECT_EQ(updateProfile(*first, "tok-asha-101", "101", "Asha V. Sharma")["status"], 200);
  EXPECT_EQ(profile(*first, "101")["name"], "Asha V. Sharma");
  EXPECT_EQ(profile(*first, "101")["district"], "North");
  EXPECT_EQ(signIn(*first)["name"], "Asha V. Sharma") << "the next sign-in brings the new name";
  // The first server has to be gone before the next one opens the folder, so the name read below
  // can only come from what was stored.
  first.reset();

  auto again = started(state);
  EXPECT_EQ(profile(*again, "101")["name"], "Asha V. Sharma") << "kept across the restart";
  auto forgetful = started({});
  EXPECT_EQ(profile(*forgetful, "101")["name"], "Asha Verma") << "without a state folder, the sample's";
}

TEST_F(AccountStateTest, OnlyTheAccountsOwnSessionEditsItsProfile) {
  // Another account's session, none at all, and one that belongs to nobody. The profile is read
  // after each try, because a 401 alone would not show that nothing was changed.
  for (const char* session : {"tok-tessa-104", "", "tok-unknown"}) {
    SCOPED_TRACE(session);
    EXPECT_EQ(updateProfile(server, session, "101", "Mallory")["status"], 401);
    EXPECT_EQ(profile(server, "101")["name"], "Asha Verma");
  }
}

// What a student buys becomes theirs in every list that shows it, for them alone, and stays
// theirs across a restart with the state folder.
class PurchaseStateTest : public AccountStateTest {
 protected:
  // The student is named by the User-ID header here, with no session token.
  platform::HttpHeaders asStudent(const std::string& userId) const {
    auto headers = sessionHeaders("");
    headers.push_back({"User-ID", userId});
    return headers;
  }
  Json get(DevServer& on, const std::string& path, const std::string& userId = "101") {
    // Some replies are JSON sent as another type, as the real back-end sends them.
    const auto reply = send({.url = on.apiBaseUrl() + path, .headers = asStudent(userId)});
    // The last argument turns exceptions off, so a body that is no JSON gives a discarded value
    // instead of throwing here.
    return reply.json ? *reply.json : Json::parse(reply.body, nullptr, false);
  }
  // Takes a full address, because the checkout pages lie under the server's root and not under its
  // API address.
  Json post(DevServer& on, const std::string& url, std::vector<platform::FormField> fields, const std::string& userId = "101") {
    const auto reply = send({.method = platform::HttpMethod::Post, .url = url, .headers = asStudent(userId),
                             .body = platform::MultipartBody{std::move(fields)}});
    return reply.json ? *reply.json : Json();
  }
  // Orders the course and pays for it on the sample checkout page; the order's id.
  std::string buyByCard(DevServer& on, const std::string& courseId, const std::string& amount) {
    // Three steps in a fixed order: create the order, open the payment with its id and amount,
    // then report success. The later steps need the id from the first. A reply without JSON would
    // make value() throw and end the test.
    const Json order = post(on, on.apiBaseUrl() + "post/createorderv2", {{"userid", "101"}, {"itemid", courseId}, {"itemtype", "1"}});
    const std::string id = order.value("order_id", "");
    post(on, on.rootUrl() + "checkout/pay", {{"order_id", id}, {"amount", amount}, {"description", "Buying a Course : X&&state=Delhi"}});
    post(on, on.rootUrl() + "checkout/complete", {{"order_id", id}, {"outcome", "success"}});
    return id;
  }
  // Ids are compared as text. An entry without the key is no match, but one holding a number there
  // makes value() throw.
  static bool lists(const Json& list, const char* key, const std::string& id) {
    for (const Json& entry : list)
      if (entry.value(key, "") == id) return true;
    return false;
  }
  // The flag may come as text or as a number; "1" and 1 both give "1".
  static std::string paidFlag(const Json& course) { return course["is_paid"].is_string() ? course["is_paid"].get<std::string>() : course["is_paid"].dump(); }
};

TEST_F(PurchaseStateTest, APaidOrderIsTheStudentsInEveryListAndStaysSoAfterARestart) {
  auto first = started(state);
  // Not bought yet, so the "1" found later has to come from this order.
  EXPECT_EQ(paidFlag(get(*first, "get/course_by_id?id=101")["data"][0]), "0");
  const std::string orderId = buyByCard(*first, "101", "4949.0");
  EXPECT_EQ(get(*first, "payments/orders/" + orderId + "/status")["data"]["status"], "PROCESSED");

  // The same checks run before and after the restart. An ASSERT in here leaves only the lambda,
  // not the whole test.
  auto bought = [&](DevServer& on) {
    EXPECT_EQ(paidFlag(get(on, "get/course_by_id?id=101")["data"][0]), "1");
    EXPECT_EQ(paidFlag(get(on, "get/course_by_id?id=101", "102")["data"][0]), "0") << "another student's catalogue is their own";
    bool inList = false;
    // Kept in a variable because the loop runs over a reference into it; a temporary reply would
    // be destroyed before the first course is read.
    const Json catalogue = get(on, "get/courselist");
    for (const Json& course : catalogue["data"])
      if (course.value("id", "") == "101") inList = paidFlag(course) == "1";
    EXPECT_TRUE(inList) << "the catalogue's list";
    EXPECT_TRUE(lists(get(on, "get/mycoursev2?userid=101")["data"], "id", "101")) << "My Courses";
    const Json purchases = get(on, "get/get_all_purchases?userid=101")["data"];
    ASSERT_TRUE(lists(purchases, "itemid", "101")) << "Purchases";
    // back() is the newest purchase, and on an empty list it would be undefined, which the ASSERT
    // above rules out.
    EXPECT_EQ(purchases.back()["amount"], "4949.0") << "what the checkout page charged";
    EXPECT_EQ(purchases.back()["coursedt"][0]["course_name"], "Foundation Maths Batch");
    EXPECT_FALSE(lists(get(on, "get/get_all_purchases?userid=102")["data"], "itemid", "101"));
  };
  bought(*first);
  // Remembered to show that the restarted server brings back the same order with its old time, not
  // a new one made in its place.
  const Json createdAt = get(*first, "payments/orders/" + orderId + "/status")["data"]["createdAt"];
  first.reset();

  auto again = started(state);
  bought(*again);
  EXPECT_EQ(get(*again, "payments/orders/" + orderId + "/status")["data"]["createdAt"], createdAt);
  // This order is created but never paid, so it serves two checks: its id differs from the stored
  // one, and course 105 stays out of My Courses.
  const Json next = post(*again, again->apiBaseUrl() + "post/createorderv2", {{"userid", "101"}, {"itemid", "105"}, {"itemtype", "1"}});
  EXPECT_NE(next.value("order_id", ""), orderId) << "order ids go on from the last one";
  EXPECT_FALSE(lists(get(*again, "get/mycoursev2?userid=101")["data"], "id", "105")) << "an order not paid buys nothing";

  auto forgetful = started({});
  EXPECT_FALSE(lists(get(*forgetful, "get/mycoursev2?userid=101")["data"], "id", "101")) << "without a state folder, nothing kept";
}

TEST_F(PurchaseStateTest, APaidQrCodeAndAFreeEnrolmentAreThePurchasesOfTheirStudent) {
  // This call takes its data as raw JSON, unlike the form posts of the other purchases, so it does
  // not go through post().
  const auto qr = send({.method = platform::HttpMethod::Post,
                        .url = server.apiBaseUrl() + "post/createQRCodeForPayment",
                        .headers = asStudent("101"),
                        .body = platform::RawBody{"application/json", R"({"userid": "101", "itemid": "61", "itemtype": "5", "amount": "126.0"})"}});
  ASSERT_TRUE(qr.json);
  const std::string code = (*qr.json)["data"].value("id", "");
  EXPECT_FALSE(get(server, "get/checkPaymentStatusForQRCode?qrCodeId=" + code)["data"].get<bool>());
  // Stands for the scan and payment of the code. The status is asked before and after, so the
  // change from false to true is due to this request.
  post(server, server.rootUrl() + "checkout/qr/" + code, {});
  EXPECT_TRUE(get(server, "get/checkPaymentStatusForQRCode?qrCodeId=" + code)["data"].get<bool>());
  // A free enrolment is recorded by this one call, with no order and no checkout.
  post(server, server.apiBaseUrl() + "post/add_free_purchase", {{"item_id", "104"}, {"item_type", "1"}, {"coupon_code", ""}});

  const Json purchases = get(server, "get/get_all_purchases?userid=101")["data"];
  ASSERT_TRUE(lists(purchases, "itemid", "61"));
  ASSERT_TRUE(lists(purchases, "itemid", "104"));
  // The purchase is looked up by its item, as the enrolment made after it is in the list too.
  for (const Json& purchase : purchases)
    if (purchase.value("itemid", "") == "61") {
      EXPECT_EQ(purchase["amount"], "126.0");
      EXPECT_EQ(purchase["coursedt"][0]["course_name"], "Maths Formula Cards") << "the store product's title";
    }
  EXPECT_TRUE(lists(get(server, "get/mycoursev2?userid=101")["data"], "id", "104"));
  EXPECT_FALSE(lists(get(server, "get/mycoursev2?userid=101")["data"], "id", "61")) << "a product is no course";
}

// The sample courses are what the demo's cards show: each carries its name and picture address
// as text, the two a course card cannot do without.
void checkCourses(const Json& value, const std::string& file, int& seen) {
  // Walks the whole JSON value, so courses are found however deep they are nested. An object
  // counts as a course when it has a course_name and also a folder_wise_course or a type; a name
  // alone, as in a purchase's details, does not count.
  if (value.is_object()) {
    if (value.contains("course_name") && (value.contains("folder_wise_course") || value.contains("type"))) {
      ++seen;
      // dump() takes an id written as text or as a number, where get<std::string>() would throw on
      // a number.
      const std::string id = value.contains("id") ? value["id"].dump() : "";
      EXPECT_TRUE(value["course_name"].is_string()) << file << ": course " << id;
      // contains() has to come first, since [] on a const object must not be used with a missing
      // key.
      EXPECT_TRUE(value.contains("course_thumbnail") && value["course_thumbnail"].is_string())
          << file << ": course " << id << " has no picture for its card";
    }
    for (const auto& [key, child] : value.items()) checkCourses(child, file, seen);
  } else if (value.is_array()) {
    for (const auto& child : value) checkCourses(child, file, seen);
  }
}

TEST(SampleData, EveryCourseCarriesWhatItsCardShows) {
  int seen = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(std::filesystem::path(BF_SOURCE_DIR) / "devserver/data")) {
    if (entry.path().extension() != ".json") continue;
    std::ifstream in(entry.path());
    // Parsed without exceptions, so a file that is no valid JSON is passed over and the walk goes
    // on.
    const Json data = Json::parse(in, nullptr, false);
    if (!data.is_discarded()) checkCourses(data, entry.path().filename().string(), seen);
  }
  // Without this count the test would also pass if no course had been recognised at all.
  EXPECT_GT(seen, 10) << "the walk found the catalogue's courses";
}

}  // namespace
}  // namespace devserver
