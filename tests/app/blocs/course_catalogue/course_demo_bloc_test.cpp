/*
 * Checks how a course's demo items are loaded page by page, kept and asked for again. The helpers
 * add an event, run the loop until the bloc has settled or left its loading state, and reduce the
 * result to a list of item ids. A fault on the demo path serves as a detector: if the bloc makes a
 * request when it should not, an error state gives it away. Paging state lives in the bloc, so the
 * events within a test build on one another.
 */
#include "app/blocs/course_demo/course_demo_bloc.h"

#include <gtest/gtest.h>

#include "app/models/catalogue/carried_value.h"
#include "app/models/json.h"
#include "tests/app/blocs/dashboard/dashboard_fixture.h"

namespace app {
namespace {

using devserver::FaultKind;

constexpr const char* kDemoPath = "/api/get/course_class_freecontentv2";

class CourseDemoBlocTest : public testing::DashboardFixture {
 protected:
  // The items of the last state that carries a list.
  static std::vector<std::string> idsOf(const CourseDemoState& state) {
    std::vector<std::string> ids;
    // A loaded state and an error state both give up their items here. A loading state also
    // carries items but yields an empty list, so a test that cares about those reads the state
    // directly.
    auto collect = [&](const CourseDemoItems& items) {
      for (const auto& item : items) ids.push_back(models::textForm(item.id));
    };
    if (auto* loaded = std::get_if<CourseDemoLoaded>(&state)) collect(loaded->items);
    if (auto* error = std::get_if<CourseDemoError>(&state)) collect(error->items);
    return ids;
  }
  // Adds the event and runs until the bloc is idle; the states it emitted.
  std::vector<CourseDemoState> settle(CourseDemoEvent event) {
    // The visit unpacks the variant, so that statesUntil receives the concrete event type. An
    // empty result means that the event emitted nothing.
    return std::visit([&](auto e) { return statesUntil(bloc, [](const auto&) { return true; }, e); }, event);
  }
  std::vector<CourseDemoState> loadUntil(CourseDemoEvent event) {
    return std::visit(
        [&](auto e) {
          // Ends at the first state that is not loading. An event that emits nothing could never
          // meet this condition, which is why settle is used for those.
          return statesUntil(bloc, [](const auto& s) { return !s.empty() && !std::holds_alternative<CourseDemoLoading>(s.back()); }, e);
        },
        event);
  }
  CourseDemoBloc bloc;
};

TEST_F(CourseDemoBlocTest, PagesUntilAShortPageAndReopeningTheSameCourseAsksNothing) {
  auto states = loadUntil(LoadCourseDemoData{.courseId = "31", .folderWiseCourse = "1"});
  EXPECT_EQ(states.front(), CourseDemoState(CourseDemoLoading{}));
  EXPECT_EQ(idsOf(states.back()).size(), 10u);

  // The event carries no course and no start: the bloc goes on from the course opened last and the
  // items it holds.
  states = loadUntil(LoadMoreCourseDemoData{});
  EXPECT_EQ(std::get<CourseDemoLoading>(states.front()).items.size(), 10u) << "the items so far stay while loading";
  EXPECT_EQ(idsOf(states.back()).size(), 20u);
  EXPECT_EQ(idsOf(states.back()).at(10), "1010") << "the next page starts at 10";
  states = loadUntil(LoadMoreCourseDemoData{});
  // The pages add up as 10, 10 and 3, and a third page shorter than 10 marks the end.
  EXPECT_EQ(idsOf(states.back()).size(), 23u);

  // Three items were fewer than a page: no further request (a fault would show one).
  server.faults().set(kDemoPath, {FaultKind::Envelope, 500, "no"});
  EXPECT_TRUE(settle(LoadMoreCourseDemoData{}).empty());
  states = loadUntil(LoadCourseDemoData{.courseId = "31", .folderWiseCourse = "1"});
  EXPECT_EQ(idsOf(states.back()).size(), 23u) << "the held items, without a request";
}

TEST_F(CourseDemoBlocTest, AFailedNextPageKeepsTheItemsAndIsRetriedFromTheSameStart) {
  loadUntil(LoadCourseDemoData{.courseId = "31", .folderWiseCourse = "1"});
  server.faults().set(kDemoPath, {FaultKind::Envelope, 500, "Server down"});
  auto states = loadUntil(LoadMoreCourseDemoData{});
  ASSERT_TRUE(std::holds_alternative<CourseDemoError>(states.back()));
  EXPECT_EQ(idsOf(states.back()).size(), 10u);
  server.faults().clearAll();
  // Index 10 is the first item of the second page. Had the failed attempt moved the start on, a
  // later item would stand there instead of "1010".
  states = loadUntil(LoadMoreCourseDemoData{});
  EXPECT_EQ(idsOf(states.back()).at(10), "1010");
}

TEST_F(CourseDemoBlocTest, AShortFirstPageEndsPagingAndAnEmptyCourseIsAskedEachTime) {
  auto states = loadUntil(LoadCourseDemoData{.courseId = "21", .folderWiseCourse = "1"});
  EXPECT_EQ(idsOf(states.back()).size(), 3u);
  // Three items on the first page are already fewer than 10, so asking for more emits nothing.
  EXPECT_TRUE(settle(LoadMoreCourseDemoData{}).empty());

  states = loadUntil(LoadCourseDemoData{.courseId = "25", .folderWiseCourse = "1"});
  EXPECT_EQ(states.back(), CourseDemoState(CourseDemoNoData{}));
  // The fault tells a new request from a remembered result: if the empty answer were held as the
  // 23 items are, the error would not appear.
  server.faults().set(kDemoPath, {FaultKind::Envelope, 500, "Server down"});
  states = loadUntil(LoadCourseDemoData{.courseId = "25", .folderWiseCourse = "1"});
  EXPECT_EQ(states.back(), CourseDemoState(CourseDemoError{})) << "asked again, and the failure leaves no items";
}

TEST_F(CourseDemoBlocTest, ALateFirstPageOfAnotherCourseIsDropped) {
  std::vector<CourseDemoState> states;
  auto subscription = bloc.stream().listen([&](const CourseDemoState& state) { states.push_back(state); });
  // Both events are added before the loop runs, so the second course is chosen while the first
  // one's page is still outstanding.
  bloc.add(LoadCourseDemoData{.courseId = "31", .folderWiseCourse = "1"});
  bloc.add(LoadCourseDemoData{.courseId = "21", .folderWiseCourse = "1"});
  ASSERT_TRUE(loop.runUntil([&] { return idsOf(bloc.state()).size() == 3u; }));
  // Reaching three items does not prove that the other reply has come in. Running until idle gives
  // it the chance to arrive, and the last check then shows that it changed nothing.
  loop.runUntilIdle();
  for (const auto& state : states)
    for (const auto& id : idsOf(state)) EXPECT_EQ(id.substr(0, 2), "21") << "an item of the other course was shown";
  EXPECT_EQ(idsOf(bloc.state()).size(), 3u);
}

}  // namespace
}  // namespace app
