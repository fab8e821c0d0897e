/*
 * Checks the dashboard's testimonials in two ways: the whole section under its blocs with data
 * from the sample back-end, and single cards built straight from JSON records. In the first,
 * show() stores the display setting and then pumps the tree, after which events added to the
 * dashboard bloc bring in the carousel. The second needs neither server nor bloc and looks at the
 * avatar letter and the stars.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "app/blocs/dashboard/dashboard_bloc.h"
#include "app/blocs/testimonial/testimonial_bloc.h"
#include "app/models/config/configuration_model.h"
#include "app/screens/testimonials/testimonials.h"
#include "app/screens/testimonials/write_testimonial.h"
#include "engine/nav/application.h"
#include "engine/testing/view_tester.h"
#include "engine/views/provider.h"
#include "engine/widgets/widgets.h"
#include "tests/app/blocs/dashboard/dashboard_fixture.h"

namespace app::testing {
namespace {

using namespace engine;

// The names of the star icons shown, in order.
std::vector<std::string> starsShown(ViewTester& tester, const Finder& within) {
  std::vector<std::string> names;
  for (auto* element : tester.all(descendantOf(within, find::byType<Icon>()))) {
    const std::string& name = static_cast<const Icon&>(element->view()).icon.name;
    // With position 0, rfind can match at the very start alone, so this is a prefix test: star,
    // star_half and star_border pass, other icons are dropped.
    if (name.rfind("star", 0) == 0) names.push_back(name);
  }
  return names;
}

// The dashboard's testimonials under the dashboard bloc, against the sample back-end.
class TestimonialsViewTest : public DashboardFixture {
 protected:
  void TearDown() override {
    tester.reset();
    DashboardFixture::TearDown();
  }

  // The setting is put in place before the tree is pumped, so the section is built with it from
  // its first frame.
  void show(const char* display) {
    ConfigurationModel configuration;
    configuration.basicRemoteConfig.TESTIMONIAL_DISPLAY = display;
    // The configuration is shared as const, so a changed copy replaces it whole instead of being
    // edited in place.
    config().remoteAppConfig = std::make_shared<const ConfigurationModel>(configuration);
    tester = std::make_unique<ViewTester>(loop, ViewTesterOptions{.windowSize = {400, 800}});
    tester->pumpView(BlocProvider<DashboardBloc>(
        {.create = [this](BuildContext&) {
           auto made = std::make_shared<DashboardBloc>(network);
           // The provider owns the bloc. Because it is created eagerly, this pointer is set by the
           // time show() returns and the tests can add events through it.
           bloc = made.get();
           return made;
         },
         .lazy = false,
         .child = BlocProvider<TestimonialBloc>(
             {.create = [this](BuildContext&) { return std::make_shared<TestimonialBloc>(network); },
              .child = Application({.navigatorKey = navigatorKey,
                                    .home = Scaffold({.body = Column({.children = {std::make_shared<Testimonials>()}})})})})}));
    tester->pump();
  }

  bool headerShown() const { return tester->exists(find::byKey(ValueKey<std::string>("write-testimonial"))); }

  std::unique_ptr<ViewTester> tester;
  // One key serves both passes of the loop. The old tester is destroyed before the new tree is
  // pumped, so the key is not attached to two navigators at once.
  GlobalKey<NavigatorState> navigatorKey;
  DashboardBloc* bloc = nullptr;
};

TEST_F(TestimonialsViewTest, TheHeaderFollowsTheSettingAndTheCarouselTheLoadedTestimonials) {
  for (const char* display : {"0", "1"}) {
    SCOPED_TRACE(display);
    show(display);
    ASSERT_NE(bloc, nullptr);
    bloc->add(LoadTestimonials{});
    bloc->add(LoadShareTestimonialsWidget{});
    // The predicate pumps on each turn, since a new bloc state reaches the tree with a frame;
    // waiting on the loop alone would not make the card appear.
    ASSERT_TRUE(loop.runUntil([&] {
      tester->pump();
      return tester->exists(find::byType<TestimonialCard>());
    }));
    EXPECT_EQ(headerShown(), std::string(display) == "1");
    ASSERT_TRUE(tester->exists(find::byType<TestimonialCard>())) << "loaded testimonials show whatever the setting";
    EXPECT_EQ(static_cast<const TestimonialCard&>(tester->element(find::byType<TestimonialCard>()).view()).testimonial.name, "Asha")
        << "the first of the list comes first";
    // A later dashboard state of another kind leaves the carousel as it is.
    bloc->add(LoadShareTestimonialsWidget{});
    loop.runUntilIdle();
    tester->pump();
    EXPECT_TRUE(tester->exists(find::byType<TestimonialCard>()));

    // By the check above, this is the pass with setting "1". The next pass starts from a fresh
    // tree, so there is no need to go back from the writing page.
    if (headerShown()) {
      tester->tap(find::byKey(ValueKey<std::string>("write-testimonial")));
      tester->pumpAndSettle();
      EXPECT_TRUE(tester->exists(find::byType<WriteTestimonial>()));
    }
  }
}

TEST(TestimonialCardTest, TheAvatarFallsBackToTheFirstLetterAndAnUnreadableRatingShowsNoStar) {
  struct Case {
    const char* name;
    nlohmann::ordered_json record;
    std::vector<std::string> letters;  // shown in the avatar
    std::vector<std::string> stars;
  };
  // An unreadable rating still draws five icons, all of them empty stars.
  const std::vector<std::string> none = {"star_border", "star_border", "star_border", "star_border", "star_border"};
  // A rating fills whole stars first, then a half, then empty ones: 4.0 gives four full and one
  // empty, 3.5 gives three full, one half and one empty. An image of two blanks counts as no
  // picture, and the letter is put in upper case, so asha gives A. The last record has no name
  // field at all, which fromJson has to accept.
  const std::vector<Case> cases{
      {"no picture", {{"testimonial", "Helpful"}, {"rating", "4.0"}, {"name", "asha"}, {"image", "  "}}, {"A"},
       {"star", "star", "star", "star", "star_border"}},
      {"a rating that is no number", {{"testimonial", "Helpful"}, {"rating", "great"}, {"name", "Ravi"}, {"image", ""}}, {"R"}, none},
      {"no name either", {{"testimonial", "Helpful"}, {"rating", "3.5"}, {"image", ""}}, {},
       {"star", "star", "star", "star_half", "star_border"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new tester for each record, so no text or star of the previous card can satisfy the
    // checks.
    ViewTester tester;
    tester.pumpView(std::make_shared<TestimonialCard>(models::TestimonialData::fromJson(c.record)));
    EXPECT_EQ(starsShown(tester, find::byType<TestimonialCard>()), c.stars);
    const auto texts = tester.visibleTexts();
    for (const auto& letter : c.letters) EXPECT_NE(std::find(texts.begin(), texts.end(), letter), texts.end()) << letter;
    // A stray avatar letter would be a text of size one, and nothing else on this card is that
    // short.
    if (c.letters.empty())
      for (const auto& text : texts) EXPECT_NE(text.size(), 1u) << "no letter without a name: " << text;
  }
}

}  // namespace
}  // namespace app::testing
