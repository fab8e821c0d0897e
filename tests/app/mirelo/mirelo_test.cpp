/*
 * Runs the app's root view headless and checks what it supplies to the screens below it: a text
 * scale chosen from the window size, and blocs that are made on lookup and then shared. The tests
 * before the last call startApp, use the splash's element as their build context, and compare bloc
 * addresses, states and the names collected in `created`. The last one goes through mainCommon
 * instead, then draws a view whose build throws to see the error view and the crash report. It
 * changes process-wide handlers, so it puts them back itself.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

#include "app/blocs/audio/audio_bloc.h"
#include "app/blocs/authentication/authentication_bloc.h"
#include "app/blocs/bonus_episodes/bonus_episodes_cubit.h"
#include "app/blocs/end_test_attempt/end_test_attempt_bloc.h"
#include "app/blocs/is_attempted/is_attempted_bloc.h"
#include "app/blocs/question_number/question_number_bloc.h"
#include "app/blocs/test_paper/test_paper_bloc.h"
#include "app/blocs/test_result/test_result_bloc.h"
#include "app/blocs/test_result_data/test_result_data_bloc.h"
#include "app/blocs/timetable_video/timetable_video_bloc.h"
#include "app/blocs/translation_question/translation_question_bloc.h"
#include "app/blocs/video_shorts/video_shorts_bloc.h"
#include "app/main.h"
#include "app/mirelo.h"
#include "engine/views/errors.h"
#include "engine/views/theme.h"
#include "engine/widgets/widgets.h"
#include "platform/firebase/core/firebase_app.h"
#include "platform/firebase/crashlytics/crashlytics.h"
#include "tests/app/mirelo/root_fixture.h"

namespace app {
namespace {

using engine::find::byType;

class MireloTest : public testing::RootFixture {
 protected:
  // The splash sits below the root, so a lookup from its element reaches what the root provides.
  // `tester` is empty until startApp fills it, so that call has to come first.
  engine::BuildContext& splashContext() { return tester->element(byType<Splash>()); }
  double textScale() { return engine::MediaQuery::of(splashContext()).textScaleFactor; }
};

TEST_F(MireloTest, ShorterSideOf599IsAPhoneAnd600ATablet) {
  struct Case {
    engine::Size window;
    double scale;
  };
  // The windows lie on both sides of the threshold in both orientations. 900x599 has a shorter
  // side of 599 and keeps 1.0, while 900x600 reaches 600 and gets 1.25, so neither the width nor
  // the height decides alone.
  for (const Case& c : {Case{{599, 900}, 1.0}, Case{{600, 900}, 1.25}, Case{{900, 599}, 1.0}, Case{{900, 600}, 1.25},
                        Case{{1280, 800}, 1.25}}) {
    SCOPED_TRACE(std::to_string(c.window.width) + "x" + std::to_string(c.window.height));
    startApp(c.window);
    EXPECT_DOUBLE_EQ(textScale(), c.scale);
    // startApp builds the new tester before the assignment drops the old one, so without this
    // reset two roots would be alive at once.
    tester.reset();
  }
}

TEST_F(MireloTest, ResizingAcrossTheThresholdSwitchesTheTextScaleAtOnce) {
  startApp({599, 900});
  EXPECT_DOUBLE_EQ(textScale(), 1.0);
  tester->setWindowSize({700, 900});
  // One frame is all that passes between the resize and the check, and the app is not started
  // again.
  tester->pump();
  EXPECT_DOUBLE_EQ(textScale(), 1.25);
  tester->setWindowSize({500, 900});
  tester->pump();
  EXPECT_DOUBLE_EQ(textScale(), 1.0);
}

TEST_F(MireloTest, AppWideBlocsAreMadeOnFirstLookupOnlyAndKept) {
  startApp();
  auto& bloc = splashContext().read<AuthenticationBloc>();
  int answers = 0;
  auto subscription = bloc.stream().listen([&](const AuthenticationState& state) {
    if (std::holds_alternative<UserLoggedIn>(state)) ++answers;
  });
  EXPECT_EQ(&splashContext().read<AuthenticationBloc>(), &bloc);
  // The splash made the bloc while the root was drawn: the stored-session check may have been
  // answered, and heard, before this test listens. The state holds the answer either way.
  ASSERT_TRUE(loop.runUntil([&] { return std::holds_alternative<UserLoggedIn>(bloc.state()); }));
  // Runs whatever is still queued, so that a second answer would be counted before the check on
  // `answers`.
  loop.runUntilIdle();

  EXPECT_LE(answers, 1) << "one stored-session check";
  // `created` gets one entry for each bloc made, so a count of 1 shows that the splash's lookup
  // and the two made here shared one object.
  EXPECT_EQ(std::count(created.begin(), created.end(), "app::AuthenticationBloc"), 1);
  EXPECT_THAT(created, ::testing::Not(::testing::Contains("app::OtpAuthenticationBloc"))) << "nobody looked it up";
}

TEST_F(MireloTest, TheAttemptsBlocsComeFromTheRootOncePerRun) {
  startApp();
  auto& context = splashContext();
  auto& paper = context.read<TestPaperBloc>();
  // Compared by address, since two separate blocs in the same state would pass a comparison of
  // states.
  EXPECT_EQ(&context.read<TestPaperBloc>(), &paper);
  // These reads also make the blocs that nothing has looked up yet, so they must come before the
  // names are counted below.
  EXPECT_EQ(context.read<QuestionNumberBloc>().state(), QuestionNumberState(CurrentQuestionNumberState{1}));
  EXPECT_EQ(context.read<TranslationQuestionBloc>().state(), TranslationQuestionState(TranslationDisabled{}));
  EXPECT_EQ(context.read<IsAttemptedBloc>().state(), IsAttemptedState(IsQuestionAttemptedState{}));
  EXPECT_EQ(context.read<EndTestAttemptBloc>().state(), EndTestAttemptState(EndTestAttemptInitial{}));
  for (const char* name : {"app::TestPaperBloc", "app::QuestionNumberBloc", "app::TranslationQuestionBloc", "app::IsAttemptedBloc",
                           "app::EndTestAttemptBloc"})
    EXPECT_EQ(std::count(created.begin(), created.end(), name), 1) << name;
}

TEST_F(MireloTest, TheResultBlocsComeFromTheRootOncePerRun) {
  startApp();
  auto& context = splashContext();
  auto& record = context.read<TestResultDataBloc>();
  EXPECT_EQ(&context.read<TestResultDataBloc>(), &record);
  // The record bloc was looked up twice by now and the result bloc is looked up once below, yet
  // each name may appear only once in `created`.
  EXPECT_EQ(record.state(), TestResultDataState(TestResultDataInitial{}));
  EXPECT_EQ(context.read<TestResultBloc>().state(), TestResultState(TestResultInitial{}));
  for (const char* name : {"app::TestResultDataBloc", "app::TestResultBloc"})
    EXPECT_EQ(std::count(created.begin(), created.end(), name), 1) << name;
}

TEST_F(MireloTest, TheListeningAndWatchingBlocsComeFromTheRootOncePerRun) {
  startApp();
  auto& context = splashContext();
  auto& timetable = context.read<TimetableVideoBloc>();
  EXPECT_EQ(&context.read<TimetableVideoBloc>(), &timetable);
  EXPECT_EQ(timetable.state(), TimetableVideoState(TimetableInitial{}));
  EXPECT_EQ(context.read<AudioBloc>().state(), AudioState(AudioInitial{}));
  EXPECT_EQ(context.read<VideoShortsBloc>().state(), VideoShortsState(VideoShortsInitial{}));
  EXPECT_EQ(context.read<BonusEpisodesCubit>().state(), BonusEpisodesState(BonusEpisodesInitial{}));
  // The cubit is reported through the same hook as the blocs, under its qualified type name.
  for (const char* name : {"app::TimetableVideoBloc", "app::AudioBloc", "app::VideoShortsBloc", "app::BonusEpisodesCubit"})
    EXPECT_EQ(std::count(created.begin(), created.end(), name), 1) << name;
}

TEST_F(MireloTest, CommonStartRunsTheRootAndShowsBuildErrorsWhiteOnBlue) {
  namespace fs = std::filesystem;
  const fs::path reports = platform::firebase::Crashlytics::instance().reportDir();
  // Emptied first, so that the single report counted at the end can only come from this test.
  fs::remove_all(reports);
  resetErrorHooksForTesting();

  engine::ViewRef root;
  // mainCommon hands the finished root to this callback, which keeps it without drawing it. The
  // loop is drained before the future is asked, and get() passes on an exception thrown during
  // start-up.
  auto started = mainCommon([&](engine::ViewRef view) { root = std::move(view); });
  loop.runUntilIdle();
  ASSERT_NO_THROW(started.get());
  ASSERT_TRUE(root);
  EXPECT_NE(root.as<Mirelo>(), nullptr);

  // The exception's own text is what the error view is expected to show, word for word.
  struct Throwing final : engine::StatelessView {
    engine::ViewRef build(engine::BuildContext&) const override { throw std::runtime_error("tile list broke"); }
  };
  // startApp is not used here, so the tester is made by hand. The error view builder is set for
  // the whole process, which is why it also serves this small tree that has no root in it.
  tester = std::make_unique<engine::ViewTester>(loop);
  tester->pumpView(engine::Column({.children = {engine::Text("above"), Throwing()}}));

  EXPECT_TRUE(tester->exists(engine::find::text("above"))) << "the rest of the window goes on";
  auto& message = tester->element(engine::find::text("tile list broke"));
  const auto* label = dynamic_cast<const engine::Text*>(&message.view());
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->style->color, engine::Colors::white);
  EXPECT_EQ(label->style->fontSize, 18);
  // Colour and padding must both match, so that an unrelated container is not counted as the error
  // surface.
  const auto surfaces = tester->all(engine::find::byPredicate("blue surface", [](const engine::Element& e) {
    const auto* box = dynamic_cast<const engine::Container*>(&e.view());
    return box && box->color == engine::Color(0xFF2196F3) && box->padding == engine::EdgeInsets::all(10);
  }));
  EXPECT_EQ(surfaces.size(), 1u);
  ASSERT_TRUE(fs::exists(reports));
  // The distance between the iterators is the number of entries in the directory: one throwing
  // build, one report.
  EXPECT_EQ(std::distance(fs::directory_iterator(reports), fs::directory_iterator()), 1) << "one fatal report";

  // The views go first, while the error handlers are still in place. Empty functions then clear
  // the two engine handlers, so that later tests in the same process do not run with the ones
  // installed by mainCommon.
  tester.reset();
  engine::setErrorViewBuilder({});
  engine::setFrameworkErrorHandler({});
  resetErrorHooksForTesting();
  platform::firebase::FirebaseApp::resetForTesting();
}

}  // namespace
}  // namespace app
