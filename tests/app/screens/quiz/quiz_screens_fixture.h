#pragma once

#include "app/blocs/daily_quiz/daily_quiz_bloc.h"
#include "app/blocs/subjective_test_attempt/subjective_test_attempt_bloc.h"
#include "app/blocs/test_series/test_series_bloc.h"
#include "tests/app/screens/search/screens_fixture.h"

namespace app::testing {

// A quiz or subjective-test screen under the app-wide blocs it and the screens it opens use,
// against the devserver, as the signed-in sample student.
class QuizScreensFixture : public ScreensFixture {
 protected:
  template <class B>
  static engine::ViewRef provide() {
    return engine::BlocProvider<B>({.create = [](engine::BuildContext&) { return std::make_shared<B>(NetworkHelper()); }});
  }

  void open(engine::ViewRef screen, engine::Size window = {400, 800}) {
    tester = std::make_unique<engine::ViewTester>(loop, engine::ViewTesterOptions{.windowSize = window});
    tester->pumpView(engine::MultiBlocProvider(
        {.providers = {provide<DailyQuizBloc>(), provide<SubjectiveTestAttemptBloc>(), provide<TestSeriesBloc>()},
         .child = engine::Application({.navigatorKey = navigatorKey, .home = std::move(screen)})}));
    tester->pumpAndSettle();
  }

  engine::BuildContext& topContext() { return navigatorKey.currentState()->context(); }
  bool loaderShown() const { return tester->exists(engine::find::text("Please wait...")); }
  std::size_t asked(const std::string& path) const { return server.requestsTo(path).size(); }
};

}  // namespace app::testing
