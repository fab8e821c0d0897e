/*
 * Supplies the fake login-record database and the fixture on which the sign-in tests are built.
 * SetUp installs the fake, a navigator and a log sink in place of the app's own, and what the
 * tested code does is collected in firebase, signedOut and logs. The hooks are shared by the whole
 * process and some capture the fixture, so TearDown removes them before the base fixture goes.
 * Tests mainly work through statesFor, which sends one event and returns the states that follow.
 */
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/api/network_helper.h"
#include "app/helpers/logging.h"
#include "app/helpers/session_rules.h"
#include "app/storage/local_repo_services.h"
#include "engine/core/stream.h"
#include "tests/app/api/api_fixture.h"

namespace app::testing {

// The login records of one realtime database, shared by every desktop of a test.
class FakeSessionFirebase : public SessionFirebase {
 public:
  // A non-empty custom token is the fake's whole notion of a signed-in user, so a test can pretend
  // one by assigning customToken.
  engine::Future<bool> hasSignedInUser() override { return engine::Future<bool>::ready(!customToken.empty()); }
  engine::Future<void> signInWithCustomToken(std::string token) override {
    customToken = std::move(token);
    return engine::Future<void>::ready({});
  }
  engine::Future<void> signOut() override {
    customToken.clear();
    ++signOuts;
    return engine::Future<void>::ready({});
  }
  engine::Future<void> setLoginRecord(std::string userId, std::string value) override {
    records[userId] = value;
    // Passes the value to every stream opened for this user so far. Assigning to records directly
    // skips this step.
    for (auto& watcher : watchers[userId]) watcher.add(value);
    return engine::Future<void>::ready({});
  }
  engine::Stream<std::optional<std::string>> loginRecord(std::string userId) override {
    auto controller = engine::StreamController<std::optional<std::string>>();
    auto it = records.find(userId);
    // The stream starts with the current record, or with an absent value when there is none, so a
    // watcher can tell a missing record from an empty one.
    controller.add(it == records.end() ? std::nullopt : std::optional<std::string>(it->second));
    // The kept copy has to feed the same stream as the one returned, since setLoginRecord sends
    // later values through it.
    watchers[userId].push_back(controller);
    return controller.stream();
  }

  std::map<std::string, std::string> records;
  std::map<std::string, std::vector<engine::StreamController<std::optional<std::string>>>> watchers;
  std::string customToken;
  int signOuts = 0;
};

// One call of the signed-out navigator; the message is absent when the caller gave none.
struct SignedOut {
  SignedOutScreen screen;
  std::optional<std::string> message;
};

// The sign-in blocs and session rules against the devserver's sample accounts.
class SignInFixture : public ApiFixture {
 protected:
  void SetUp() override {
    ApiFixture::SetUp();
    SessionRules::installSessionServices();
    installSessionFirebase(firebase);
    // Starts with empty lists, so an account counts as a tester only after the test has listed it.
    setTesterAccounts({});
    setSignedOutNavigator([this](engine::BuildContext*, SignedOutScreen screen, std::optional<std::string> message) {
      signedOut.push_back({screen, std::move(message)});
    });
    setLogSink([this](const std::string& line) { logs.push_back(line); });
  }

  void TearDown() override {
    // The watch listens to a stream of the fake, so it is stopped while the fake is still
    // installed.
    SessionRules::stopUserLoginWatch();
    setSignedOutNavigator({});
    installSessionFirebase(nullptr);
    // Takes back the transport answerSignInsWith may have set; it is static and would otherwise
    // answer the sign-ins of later tests.
    NetworkHelper::setSignInTransportForTesting({});
    storage::installLocalRepoServices({});
    setLogSink({});
    ApiFixture::TearDown();
  }

  // The states `bloc` emits for `event`, once `count` have arrived and the loop is idle again.
  template <class BlocT, class Event>
  auto statesFor(BlocT& bloc, Event event, std::size_t count) {
    using State = std::decay_t<decltype(bloc.state())>;
    std::vector<State> states;
    // Subscribes before the event is added, so the first state is not missed.
    auto subscription = bloc.stream().listen([&](const State& state) { states.push_back(state); });
    bloc.add(std::move(event));
    // On a timeout this records a failure and still returns what arrived, so callers check the
    // size before they index.
    EXPECT_TRUE(loop.runUntil([&] { return states.size() >= count; })) << "got " << states.size() << " states";
    // Gives surplus states time to arrive. An event that emits three states where two were
    // expected returns three, and the comparison fails.
    loop.runUntilIdle();
    return states;
  }

  // A reply only the test seam can give (a real HTTP peer never ends on a 1xx status).
  void answerSignInsWith(int status, Json body = Json{{"status", 0}, {"message", "refused"}}) {
    // Captures status and body by value, because the lambda runs after this method has returned.
    NetworkHelper::setSignInTransportForTesting(
        [status, body](RequestType, std::string, RequestOptions) -> engine::Future<platform::HttpResponse> {
          platform::HttpResponse reply;
          reply.status = status;
          reply.json = std::make_shared<Json>(body);
          reply.body = body.dump();
          return engine::Future<platform::HttpResponse>::ready(std::move(reply));
        });
  }

  // Absent when nothing is stored under the key, which is how the tests recognise a cleared
  // session.
  std::optional<std::string> stored(const char* key) {
    return wait(storage::LocalRepo::sharedPreferences().getText(key));
  }

  bool anyLogContains(const std::string& text) const {
    for (const auto& line : logs)
      if (line.find(text) != std::string::npos) return true;
    return false;
  }

  std::shared_ptr<FakeSessionFirebase> firebase = std::make_shared<FakeSessionFirebase>();
  std::vector<SignedOut> signedOut;
  // The debug lines of the requests sent to `path` ("get/shorts"), oldest first.
  std::vector<std::string> requestsTo(const std::string& path) const {
    std::vector<std::string> lines;
    // A line must begin with the debug prefix, and the space after the path keeps "get/shorts"
    // from matching a longer path that starts the same way.
    for (const auto& line : logs)
      if (line.rfind("API Called => ", 0) == 0 && line.find("/" + path + " ") != std::string::npos) lines.push_back(line);
    return lines;
  }

  std::vector<std::string> logs;
  NetworkHelper network;
};

}  // namespace app::testing
