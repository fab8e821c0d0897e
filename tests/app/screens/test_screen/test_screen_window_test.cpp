#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <nlohmann/json.hpp>

#include "app/blocs/question_number/question_number_bloc.h"
#include "app/helpers/page_route.h"
#include "app/models/tests/test_title_response_model.h"
#include "app/screens/test_screen/test_screen.h"
#include "app/ui/state_views.h"
#include "app/ui/test_html/test_html_loader.h"
#include "engine/widgets/widgets.h"
#include "tests/app/screens/login/real_window_fixture.h"

namespace app {
namespace {

using engine::find::text;
using engine::find::textContaining;

// The sample test's attempt in the real (offscreen) window, signed in as the sample student.
class TestScreenWindowTest : public testing::RealWindowFixture {
 protected:
  void openSampleTest() {
    auto& prefs = storage::LocalRepo::sharedPreferences();
    auto token = prefs.set(storage::keys::kAuthorization, "tok-asha-101");
    auto user = prefs.set(storage::keys::kUserId, "101");
    auto tests = NetworkHelper().getTestSeries(
        testing::Json{{"start", "-1"}, {"testseriesid", "31"}, {"userid", "101"}, {"subject_id", "311"}});
    controller->setRootView(Mirelo(NetworkHelper(), engine::Builder([tests](engine::BuildContext& context) -> engine::ViewRef {
      return engine::Scaffold({.body = engine::Center(engine::TextButton(
                                   {.onPressed =
                                        [&context, tests] {
                                          context.read<QuestionNumberBloc>().add(UpdateCurrentQuestionNumberEvent{1});
                                          moveTo(context, std::make_shared<TestScreen>(TestScreenOptions{
                                                              .testTitleData = tests.get().testTitles.at(0), .subjectId = "311"}));
                                        },
                                    .child = engine::Text("open")}))});
    })));
    driver = std::make_unique<engine::testing::QtDriver>(*controller);
    ASSERT_TRUE(driver->pumpUntil([&] { return token.isReady() && user.isReady() && tests.isReady(); }));
    ASSERT_TRUE(driver->waitFor(text("open")));
    driver->tap(text("open"));
    ASSERT_TRUE(driver->waitFor(text("Question: 1/5"), std::chrono::seconds(20))) << driver->dumpTree();
  }
  void expectInsideWindow(const engine::Finder& finder) {
    EXPECT_TRUE(controller->rect().contains(driver->rectOf(finder))) << finder.description() << " is off the window";
  }
  // Pixels in the box darker than the page: something is drawn there.
  static int inkIn(const QImage& image, QRect box) {
    int dark = 0;
    box = box.intersected(image.rect());
    for (int y = box.top(); y <= box.bottom(); ++y)
      for (int x = box.left(); x <= box.right(); ++x)
        if (QColor(image.pixel(x, y)).lightness() < 110) ++dark;
    return dark;
  }
};

TEST_F(TestScreenWindowTest, TheBarPillsPaletteAndATypesetMathsQuestionAreDrawn) {
  openSampleTest();
  for (const char* shown : {"Quantitative Aptitude", "Reasoning", "Save & Next", "Clear Response", "00:10:00"})
    ASSERT_TRUE(driver->waitFor(text(shown))) << shown;
  for (const char* shown : {"Quantitative Aptitude", "Save & Next", "Clear Response"}) expectInsideWindow(text(shown));
  const QImage first = driver->grab();
  first.save(BF_TEST_OUTPUT_DIR "/test_screen.png");
  const QRect pill = driver->rectOf(text("Quantitative Aptitude"));
  EXPECT_LT(QColor(first.pixel(pill.left() - 4, pill.center().y())).lightness(), 60) << "the current section's pill is black";

  driver->tap(engine::find::byPredicate("palette button", [](const engine::Element& e) {
    auto* button = dynamic_cast<const engine::IconButton*>(&e.view());
    return button && button->tooltip == "Questions";
  }));
  ASSERT_TRUE(driver->waitFor(text("Marked for review")));
  driver->tap(text("Quantitative Aptitude"));
  ASSERT_TRUE(driver->waitFor(text("3")));
  const QRect legend = driver->rectOf(text("Marked for review"));
  EXPECT_GE(legend.left(), controller->width() - 280) << "the palette is 280 wide at the right";
  expectInsideWindow(text("Submit Test"));
  driver->grab().save(BF_TEST_OUTPUT_DIR "/test_palette.png");
  driver->tap(text("3"));
  ASSERT_TRUE(driver->waitFor(text("Question: 3/5")));

  // The maths question: the page reports its height once KaTeX has typeset it.
  ASSERT_TRUE(driver->waitUntilGone(engine::descendantOf(engine::find::byType<TestHtmlLoader>(), engine::find::byType<Loading>()),
                                    std::chrono::seconds(20)));
  driver->pump();
  const auto& page = driver->element(engine::find::byType<engine::WebView>());
  const QRect box = driver->rectOf(page);
  ASSERT_GT(box.height(), 20) << driver->dumpTree();
  const QImage typeset = driver->grab();
  typeset.save(BF_TEST_OUTPUT_DIR "/test_maths.png");
  EXPECT_GT(inkIn(typeset, box), 50) << "the question is drawn in the page";
}

}  // namespace
}  // namespace app
