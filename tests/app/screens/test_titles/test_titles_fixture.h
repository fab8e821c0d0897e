#pragma once

#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "app/blocs/is_attempted/is_attempted_bloc.h"
#include "app/blocs/omr_test/omr_test_bloc.h"
#include "app/blocs/omr_test/omr_test_timer_bloc.h"
#include "app/blocs/question_number/question_number_bloc.h"
#include "app/blocs/test_paper/test_paper_bloc.h"
#include "app/blocs/test_terms/test_terms_bloc.h"
#include "app/blocs/test_title/test_title_bloc.h"
#include "app/blocs/translation_question/translation_question_bloc.h"
#include "app/helpers/test_helper.h"
#include "app/mirelo.h"
#include "app/models/tests/test_title_response_model.h"
#include "platform/text/date_parse.h"
#include "engine/views/global_key.h"
#include "platform/network_time/fake_network_time.h"
#include "tests/app/screens/logged_screen_fixture.h"

namespace app::testing {

// The series screens, the start and the terms page under the test series' app-wide blocs,
// against the devserver, as the signed-in sample student, with a network clock that agrees.
class TestTitlesFixture : public LoggedScreenFixture {
 protected:
  void SetUp() override {
    LoggedScreenFixture::SetUp();
    platform::installNetworkTime(networkTime);
    // The fake wall clock starts in January 2024; the sample's windows are set around mid-2026.
    loop.advance(std::chrono::hours(24 * 900));
  }
  void TearDown() override {
    LoggedScreenFixture::TearDown();
    platform::installNetworkTime(nullptr);
  }

  // Under the app's route observer, as the root view gives it to the navigator.
  void show(engine::ViewRef screen) {
    engine::Views providers{
        provide<TestTitleBloc>(), provide<TestTermsBloc>(), provide<TestPaperBloc>(), provide<OmrTestBloc>(),
        engine::BlocProvider<OmrTestTimerBloc>({.create = [](engine::BuildContext&) { return std::make_shared<OmrTestTimerBloc>(); }}),
        engine::BlocProvider<QuestionNumberBloc>({.create = [](engine::BuildContext&) { return std::make_shared<QuestionNumberBloc>(); }}),
        engine::BlocProvider<IsAttemptedBloc>({.create = [](engine::BuildContext&) { return std::make_shared<IsAttemptedBloc>(); }}),
        engine::BlocProvider<TranslationQuestionBloc>(
            {.create = [](engine::BuildContext&) { return std::make_shared<TranslationQuestionBloc>(); }})};
    tester = std::make_unique<engine::ViewTester>(loop, engine::ViewTesterOptions{.windowSize = {400, 800}});
    tester->pumpView(engine::MultiBlocProvider(
        {.providers = std::move(providers),
         .child = engine::Application({.navigatorObservers = {&routeObserver()}, .home = std::move(screen)})}));
    tester->pump();
  }

  // A page with a "go" button that runs `action` in its context.
  void showButton(std::function<void(engine::BuildContext&)> action) {
    show(engine::Builder([action](engine::BuildContext& context) -> engine::ViewRef {
      return engine::Scaffold({.body = engine::Center(engine::TextButton({.onPressed = [&context, action] { action(context); },
                                                                          .child = engine::Text("go")}))});
    }));
  }

  // The tests of a sample series' subject, as the series page receives them.
  models::TestTitleResponseModel seriesTests(const std::string& seriesId, const std::string& subjectId) {
    return wait(network.getTestSeries(
        models::Json{{"start", "-1"}, {"testseriesid", seriesId}, {"userid", "101"}, {"subject_id", subjectId}}));
  }
  // "Full Mock 1": open until 2030, published, three attempts left, 10+10 minutes.
  models::TestTitleData openTest() { return seriesTests("31", "311").testTitles.at(0); }

  static models::JsonValue value(const models::Json& json) { return models::JsonValue(json); }
  static std::chrono::system_clock::time_point at(const char* iso);

  bool waitFor(const engine::Finder& finder) { return pumpUntilShown(finder); }

  // A page whose "go" starts `test` as its card would, from subject "311"; `finish` then waits
  // until the start has done all it does (a dialog left open keeps it pending).
  void showStart(models::TestTitleData test) {
    auto running = running_;
    showButton([running, test](engine::BuildContext& context) { *running = TestHelper::startTest(context, "311", test); });
  }
  void go() {
    tester->tap(engine::find::text("go"));
    tester->pump();
  }
  bool finish() {
    const bool done = tester->pumpUntil([&] { return running_->has_value() && (*running_)->isReady(); });
    tester->pump();
    return done;
  }

  std::shared_ptr<std::optional<engine::Future<void>>> running_ = std::make_shared<std::optional<engine::Future<void>>>();
  std::shared_ptr<platform::FakeNetworkTime> networkTime = std::make_shared<platform::FakeNetworkTime>(0);
};

inline std::chrono::system_clock::time_point TestTitlesFixture::at(const char* iso) { return platform::parseIsoDateTime(iso); }

}  // namespace app::testing
