/*
 * Mounts a single screen in a small application and gives tests the tools to drive it and look at
 * the outcome. open() comes first: it makes the tester that the waiting helpers pump and fills in
 * the navigator key that routeCount() reads. The finders are plain descriptions of what to look
 * for, so they can be made at any time and used again after the tree changes. Requests are counted
 * on the server, which outlives a single open().
 */
#pragma once

#include <memory>
#include <string>

#include "app/blocs/end_test_attempt/end_test_attempt_bloc.h"
#include "app/blocs/is_attempted/is_attempted_bloc.h"
#include "app/blocs/question_number/question_number_bloc.h"
#include "app/blocs/test_maker_home/test_maker_home_bloc.h"
#include "app/blocs/test_maker_sections/test_maker_sections_bloc.h"
#include "app/blocs/test_paper/test_paper_bloc.h"
#include "app/blocs/translation_question/translation_question_bloc.h"
#include "app/screens/test_maker/test_maker_configuration_input_screen.h"
#include "app/screens/test_maker/test_maker_home_screen.h"
#include "app/screens/test_maker/test_maker_sections_screen.h"
#include "app/screens/test_screen/test_screen.h"
#include "engine/nav/navigator.h"
#include "engine/views/global_key.h"
#include "tests/app/screens/logged_screen_fixture.h"

namespace app::testing {

// A test-maker screen under the app-wide blocs it and the test screen use, against the devserver.
class TestMakerFixture : public LoggedScreenFixture {
 protected:
  // Serves blocs that can be built without arguments; the create callback makes a new one for the
  // tree, so no state passes from one open() to the next.
  template <class B>
  static engine::ViewRef plain() {
    return engine::BlocProvider<B>({.create = [](engine::BuildContext&) { return std::make_shared<B>(); }});
  }

  // `windowSize` also sets how many rows fit before a list scrolls.
  void open(engine::ViewRef screen, engine::Size windowSize = {400, 800}) {
    // Assigning the new tester destroys the former one before the next tree is pumped, so a test
    // may call open() again.
    tester = std::make_unique<engine::ViewTester>(loop, engine::ViewTesterOptions{.windowSize = windowSize});
    tester->pumpView(engine::MultiBlocProvider(
        {.providers = {provide<TestMakerHomeBloc>(), provide<TestMakerSectionsBloc>(), provide<TestPaperBloc>(),
                       provide<EndTestAttemptBloc>(), plain<QuestionNumberBloc>(), plain<IsAttemptedBloc>(),
                       plain<TranslationQuestionBloc>()},
         .child = engine::Application({.navigatorKey = navigatorKey, .home = std::move(screen)})}));
    tester->pumpAndSettle();
  }

  // Frames until `finder` shows, then until nothing moves.
  bool waitFor(const engine::Finder& finder) {
    // The result is taken before settling, so it says that the finder was seen, not that it is
    // still there afterwards.
    const bool found = pumpUntilShown(finder);
    tester->pumpAndSettle();
    return found;
  }
  void settle() {
    // The loop runs first because finished work may change state, which the frames after it then
    // draw.
    loop.runUntilIdle();
    tester->pumpAndSettle();
  }
  // Whether the message is on screen now; the message is then let go.
  bool shows(const std::string& message) {
    // Polls for up to five seconds; the three seconds pumped afterwards let the message run out,
    // so a later check does not meet it.
    const bool shown = tester->pumpUntil([&] { return tester->exists(engine::find::text(message)); }, std::chrono::seconds(5));
    tester->pump(std::chrono::seconds(3));
    tester->pumpAndSettle();
    return shown;
  }

  static engine::Finder keyed(const std::string& name) { return engine::find::byKey(engine::ValueKey<std::string>(name)); }
  // The count is part of the text, so chip(2) finds nothing while three are selected; tapping it
  // also checks the count.
  static engine::Finder chip(std::size_t count) { return engine::find::text("Selected " + std::to_string(count) + "/5"); }
  // The checkbox of a card in the list.
  static engine::Finder tick(const std::string& cardKey) {
    return engine::descendantOf(keyed(cardKey), engine::find::byType<engine::Checkbox>());
  }
  std::size_t routeCount() const { return navigatorKey.currentState()->routes().size(); }
  template <class V>
  const V& shownView() const {
    // A view of another type makes the reference cast throw std::bad_cast. The reference points
    // into the live tree, so read it before pumping on.
    return dynamic_cast<const V&>(tester->element(engine::find::byType<V>()).view());
  }
  std::size_t sent(const std::string& path) const { return server.requestsTo(path).size(); }

  engine::GlobalKey<engine::NavigatorState> navigatorKey;
};

}  // namespace app::testing
