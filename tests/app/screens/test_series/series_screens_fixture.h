/*
 * Puts a screen under the four blocs that the test-series screens share and runs it in a simulated
 * 400 by 800 window. Tests call open() with the first screen, then push others through
 * topContext().
 */
#pragma once

#include "app/blocs/saved_questions/saved_questions_bloc.h"
#include "app/blocs/test_series/test_series_bloc.h"
#include "app/blocs/testpass/testpass_bloc.h"
#include "tests/app/screens/search/screens_fixture.h"

namespace app::testing {

// A test-series screen under the app-wide blocs it and the screens it opens use, against the
// devserver, as the signed-in sample student.
class SeriesScreensFixture : public ScreensFixture {
 protected:
  // Replaces any earlier tester, so routes and bloc states from a previous call do not carry over.
  void open(engine::ViewRef screen) {
    tester = std::make_unique<engine::ViewTester>(loop, engine::ViewTesterOptions{.windowSize = {400, 800}});
    // The providers stand above the application and its navigator, so pushed screens find the same
    // blocs as the home screen.
    tester->pumpView(engine::MultiBlocProvider(
        {.providers = {engine::BlocProvider<TestSeriesBloc>({.create = [](engine::BuildContext&) {
                         return std::make_shared<TestSeriesBloc>(NetworkHelper());
                       }}),
                       engine::BlocProvider<TestpassBloc>({.create = [](engine::BuildContext&) {
                         return std::make_shared<TestpassBloc>(NetworkHelper());
                       }}),
                       engine::BlocProvider<SavedQuestionsBloc>({.create = [](engine::BuildContext&) {
                         return std::make_shared<SavedQuestionsBloc>(NetworkHelper());
                       }}),
                       engine::BlocProvider<TestTitleBloc>({.create = [](engine::BuildContext&) {
                         return std::make_shared<TestTitleBloc>(NetworkHelper());
                       }})},
         .child = engine::Application({.navigatorKey = navigatorKey, .home = std::move(screen)})}));
    tester->pumpAndSettle();
  }

  // The navigator's context, for pushing a route from a test. Call open() first, as that is what
  // puts the navigator's key in a tree.
  engine::BuildContext& topContext() { return navigatorKey.currentState()->context(); }
};

}  // namespace app::testing
