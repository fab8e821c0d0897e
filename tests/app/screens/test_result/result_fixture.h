#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "app/blocs/saved_questions/saved_questions_bloc.h"
#include "app/blocs/test_result/test_result_bloc.h"
#include "app/blocs/test_result_data/test_result_data_bloc.h"
#include "app/blocs/test_title/test_title_bloc.h"
#include "app/models/tests/test_title_response_model.h"
#include "app/screens/test_result/view_result_dialog_box.h"
#include "tests/app/screens/logged_screen_fixture.h"

namespace app::testing {

// A result against the devserver, as the signed-in sample student: series 32's "Prelims Mock 0
// (Last Season)" (3203) has an ended attempt there with 3 correct, 1 incorrect and 1 unattempted.
class ResultFixture : public LoggedScreenFixture {
 protected:
  static constexpr const char* kEnded = "3203";

  models::TestTitleData seriesTest(const std::string& seriesId, const std::string& id) {
    const auto tests = wait(network.getTestSeries(
        models::Json{{"start", "-1"}, {"testseriesid", seriesId}, {"userid", "101"}, {"subject_id", "-1"}}));
    for (const auto& test : tests.testTitles)
      if (models::asText(test.id.json()) == id) return test;
    ADD_FAILURE() << "no test " << id << " in series " << seriesId;
    return {};
  }
  models::TestTitleData endedTest() { return seriesTest("32", kEnded); }

  // The devserver's configuration stored and held for the run, as the start-up leaves it:
  // the app reads the held copy once one has been read. `change` edits it first.
  template <class Change>
  void storeConfiguration(Change change) {
    LoggedScreenFixture::storeConfiguration(std::move(change));
    config().remoteAppConfig = nullptr;
    wait(storage::LocalRepo().getConfiguration());
  }

  // The test configuration's result switches (absent when none).
  void storeResultSwitches(std::optional<std::string> newUi, std::optional<std::string> topScorers) {
    storeConfiguration([&](ConfigurationModel& c) {
      c.testRemoteConfig.TEST_RESULT_NEW_UPDATED_UI = newUi;
      c.testRemoteConfig.TOP_SCORERS_ENABLED = topScorers;
    });
  }

  // Under the result's app-wide blocs, in the app's navigator.
  void showResultPage(engine::ViewRef screen) {
    showUnder({provide<TestResultDataBloc>(), provide<TestResultBloc>(), provide<TestTitleBloc>(), provide<SavedQuestionsBloc>()},
              std::move(screen));
    tester->pump();
  }

  // A page with a "go" button that runs `action` in its context.
  void showButton(std::function<void(engine::BuildContext&)> action) {
    showResultPage(engine::Builder([action](engine::BuildContext& context) -> engine::ViewRef {
      return engine::Scaffold({.body = engine::Center(engine::TextButton({.onPressed = [&context, action] { action(context); },
                                                                          .child = engine::Text("go")}))});
    }));
  }
  void go() {
    tester->tap(engine::find::text("go"));
    tester->pump();
  }

  std::size_t asked(const std::string& path) { return server.requestsTo(path).size(); }
};

}  // namespace app::testing
