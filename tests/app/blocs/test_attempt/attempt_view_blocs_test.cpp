/*
 * Checks three small blocs that hold what the attempt screen shows: the current question number,
 * which questions are answered, and the language switch. A fake loop delivers the events, so no
 * server or real waiting is involved. A shared helper collects the states each batch of events
 * leads to, and the tests compare that list or the bloc's final state. A change that leaves the
 * state equal must pass nothing on.
 */
#include <gtest/gtest.h>

#include "app/blocs/is_attempted/is_attempted_bloc.h"
#include "app/blocs/question_number/question_number_bloc.h"
#include "app/blocs/translation_question/translation_question_bloc.h"
#include "engine/core/fake_event_loop.h"

namespace app {
namespace {

// The states a bloc passes on for the events, once the loop has delivered them.
template <class BlocT, class... Events>
auto statesFor(engine::FakeEventLoop& loop, BlocT& bloc, Events... events) {
  using State = std::decay_t<decltype(bloc.state())>;
  std::vector<State> states;
  // Listening starts before the events are added, so no change is missed. The state the bloc
  // already had is not in the list.
  auto subscription = bloc.stream().listen([&](const State& state) { states.push_back(state); });
  (bloc.add(std::move(events)), ...);
  loop.runUntilIdle();
  return states;
}

class AttemptViewBlocsTest : public ::testing::Test {
 protected:
  engine::FakeEventLoop loop;
};

TEST_F(AttemptViewBlocsTest, TheQuestionNumberStartsAtOneAndRepeatsNothing) {
  QuestionNumberBloc bloc;
  EXPECT_EQ(bloc.state(), QuestionNumberState(CurrentQuestionNumberState{1}));
  using S = std::vector<QuestionNumberState>;
  // Three events give two states, because the second 3 equals the state already there.
  EXPECT_EQ(statesFor(loop, bloc, UpdateCurrentQuestionNumberEvent{3}, UpdateCurrentQuestionNumberEvent{3},
                      UpdateCurrentQuestionNumberEvent{4}),
            (S{CurrentQuestionNumberState{3}, CurrentQuestionNumberState{4}}));
}

TEST_F(AttemptViewBlocsTest, AnsweredFlagsAreResetPerAttemptAndSetOneByOne) {
  IsAttemptedBloc bloc;
  EXPECT_TRUE(std::get<IsQuestionAttemptedState>(bloc.state()).attemptedFlags.empty());
  auto flags = [&] { return std::get<IsQuestionAttemptedState>(bloc.state()).attemptedFlags; };

  // Question numbers start at 1 and flags at index 0, so marking question 3 sets flags[2]. The
  // list must be made before the mark.
  statesFor(loop, bloc, InitiateListEvent{5}, MarkQuestionAsAttempted{3, true});
  EXPECT_EQ(flags(), (std::vector<bool>{false, false, true, false, false}));
  // Outside the attempt: nothing changes, nothing is passed on.
  EXPECT_TRUE(statesFor(loop, bloc, MarkQuestionAsAttempted{0, true}, MarkQuestionAsAttempted{6, true}).empty());
  statesFor(loop, bloc, MarkQuestionAsAttempted{3, false});
  EXPECT_EQ(flags(), std::vector<bool>(5, false));

  // Question 1 is marked and then a list of 25 begins: all 25 flags are false, so nothing is
  // carried over when the list is resized.
  statesFor(loop, bloc, MarkQuestionAsAttempted{1, true}, InitiateListEvent{25});
  EXPECT_EQ(flags(), std::vector<bool>(25, false)) << "the previous attempt's flags go";
}

TEST_F(AttemptViewBlocsTest, TheLanguageSwitchStaysOfferedOnceEnabled) {
  TranslationQuestionBloc bloc;
  EXPECT_EQ(bloc.state(), TranslationQuestionState(TranslationDisabled{}));
  using S = std::vector<TranslationQuestionState>;
  // Five events give three states, since both repeats are dropped. Switching back ends in
  // IsTranslatedState{false}, not in TranslationDisabled.
  EXPECT_EQ(statesFor(loop, bloc, EnableTranslation{}, EnableTranslation{}, TranslateLanguageEvent{true},
                      TranslateLanguageEvent{true}, TranslateLanguageEvent{false}),
            (S{TranslationEnabled{}, IsTranslatedState{true}, IsTranslatedState{false}}));
}

}  // namespace
}  // namespace app
