#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "engine/testing/view_tester.h"
#include "engine/widgets/widgets.h"
#include "tests/app/api/api_fixture.h"
#include "tests/app/screens/bot_check.h"

namespace app::testing {

// A player or its opener driven in a headless window against the devserver: the bot check is
// answered by its page's token, the requests run in real time and the clock moves only by the test.
class PlayerFixture : public ApiFixture {
 protected:
  void TearDown() override {
    tester.reset();
    ApiFixture::TearDown();
  }

  // Pumps frames and waits for transfers until `done` holds, answering the bot check.
  bool driveUntil(const std::function<bool()>& done) {
    using namespace std::chrono_literals;
    for (int round = 0; round < 500; ++round) {
      tester->pump();
      answerBotCheck(*tester);
      if (done()) return true;
      loop.runUntil(done, 20ms);
    }
    return done();
  }

  std::string link(const std::string& path) { return server.rootUrl() + path; }

  std::unique_ptr<engine::ViewTester> tester;
};

}  // namespace app::testing
