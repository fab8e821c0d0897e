/*
 * Runs the folder and sub-folder course blocs against the fixture's dev server and checks which
 * state answers each request and which course ids it holds. Folder list requests carry a number
 * that returns on the answering state, so answers to requests in flight together can be told
 * apart. The tests add events through statesUntil, which returns the states seen once its
 * predicate holds, and then read the payloads with ofKind. Empty and failing answers are provoked
 * by setting a fault on an endpoint path before the next event is added.
 */
#include <gtest/gtest.h>

#include "app/blocs/folder_level_courses/folder_level_courses_bloc.h"
#include "app/blocs/sub_folder_courses/sub_folder_courses_bloc.h"
#include "app/helpers/logging.h"
#include "app/models/catalogue/carried_value.h"
#include "tests/app/blocs/dashboard/dashboard_fixture.h"

namespace app {
namespace {

using devserver::FaultKind;
using models::textForm;

class FolderLevelCoursesBlocTest : public testing::DashboardFixture {
 protected:
  // Keeps the list order, so a comparison with the result pins down the order of the courses as
  // well as their selection.
  static std::vector<std::string> ids(const std::vector<models::AllCourseData>& courses) {
    std::vector<std::string> found;
    for (const auto& course : courses) found.push_back(textForm(course.id));
    return found;
  }
  // Builds a stop condition for statesUntil that needs both the kind and the tag to match. With K
  // as FolderLevelCoursesLoaded and tag 3, a loaded state tagged 2 or a no-data state tagged 3
  // does not end the wait.
  template <class K>
  static auto seenTagged(CourseRequestTag tag) {
    return [tag](const auto& states) {
      for (const auto& state : states)
        if (std::holds_alternative<K>(state) && tagOf(state) == tag) return true;
      return false;
    };
  }
};

TEST_F(FolderLevelCoursesBlocTest, EachListGetsItsOwnTaggedOutcome) {
  FolderLevelCoursesBloc bloc(network);
  // Both requests are added together, so the wait runs until two loaded states are there, in
  // whichever order they arrive.
  auto states = statesUntil(bloc, [](const auto& s) { return ofKind<FolderLevelCoursesLoaded>(s).size() == 2; },
                            LoadFolderCourses{{{"parent_id", "-1"}}, 1}, LoadFreeFolderCourses{{{"parent_id", "-1"}}, 2});
  ASSERT_TRUE(std::holds_alternative<FolderLevelCoursesLoading>(states.front()));
  // The tag selects the expected list because arrival order is not fixed. Both requests name
  // parent_id -1, yet tag 1 expects four courses and tag 2 just course 25.
  for (const auto& loaded : ofKind<FolderLevelCoursesLoaded>(states))
    EXPECT_EQ(ids(loaded.courses), loaded.tag == 1u ? (std::vector<std::string>{"20", "25", "40", "41"})
                                                    : std::vector<std::string>{"25"});

  states = statesUntil(bloc, seenTagged<FolderLevelCoursesLoaded>(3), LoadFilterFolderCourses{{{"start", "-1"}, {"exam_id", "12"}}, 3});
  EXPECT_EQ(ids(ofKind<FolderLevelCoursesLoaded>(states).back().courses), (std::vector<std::string>{"40", "41", "21"}));
}

TEST_F(FolderLevelCoursesBlocTest, TheParentListingAndItsEmptyAndFailedOutcomes) {
  FolderLevelCoursesBloc bloc(network);
  auto states = statesUntil(bloc, seenTagged<FolderLevelCoursesLoaded>(4), LoadFolderCoursesParent{{{"current_folder_id", "30"}}, 4});
  EXPECT_EQ(ids(ofKind<FolderLevelCoursesLoaded>(states).back().courses), (std::vector<std::string>{"30", "21"}));

  // One fault serves both requests below, since the parent listing and the folder listing use the
  // same path. The empty answer still has to end in a different state kind for each.
  server.faults().set("/api/get/folder_courses", {FaultKind::EmptyList, 200, "Success"});
  states = statesUntil(bloc, seenTagged<ParentFolderLevelCoursesNoData>(5), LoadFolderCoursesParent{{{"current_folder_id", "30"}}, 5});
  states = statesUntil(bloc, seenTagged<FolderLevelCoursesNoData>(6), LoadFolderCourses{{{"parent_id", "20"}}, 6});

  server.faults().set("/api/get/folder_courses", {FaultKind::Envelope, 500, "Folders are down"});
  states = statesUntil(bloc, seenTagged<FolderLevelCoursesError>(7), LoadFolderCourses{{{"parent_id", "20"}}, 7});
  EXPECT_FALSE(ofKind<FolderLevelCoursesError>(states).back().message.empty());
}

TEST_F(FolderLevelCoursesBlocTest, ACourseByIdLoadsOrFails) {
  FolderLevelCoursesBloc bloc(network);
  auto states = statesUntil(bloc, seen<FolderCourseByIdLoaded>(), LoadFolderCourseById{"40"});
  EXPECT_EQ(textForm(ofKind<FolderCourseByIdLoaded>(states).back().course.courseName), "Complete JEE Course 2027");
  statesUntil(bloc, seen<FolderLevelCoursesError>(), LoadFolderCourseById{"999"});
}

TEST_F(FolderLevelCoursesBlocTest, TheComboRequestCarriesItemTypeTheStudentAndTheCombo) {
  std::vector<std::string> logs;
  // The sink refers to the local vector, so it has to be detached before this test returns.
  setLogSink([&](const std::string& line) { logs.push_back(line); });
  SubFolderCoursesBloc bloc(network);
  auto states = statesUntil(bloc, seen<SubFolderCoursesLoadedState>(), LoadSubFolderCoursesEvent{"10", "41", 9});
  setLogSink({});
  const auto loaded = ofKind<SubFolderCoursesLoadedState>(states).back();
  EXPECT_EQ(ids(loaded.courses), (std::vector<std::string>{"21", "31"}));
  EXPECT_EQ(loaded.tag, 9u);
  bool asked = false;
  // Each matching line overwrites the flag, so the last logged call decides. The three fields must
  // stand in that one line, with their values quoted as text.
  for (const auto& line : logs)
    if (line.find("get_sub_folder_courses") != std::string::npos)
      asked = line.find("\"item_type\":\"10\"") != std::string::npos && line.find("\"userid\":\"101\"") != std::string::npos &&
              line.find("\"course_id\":\"41\"") != std::string::npos;
  EXPECT_TRUE(asked) << "the logged query";

  statesUntil(bloc, seen<SubFolderCoursesNoDataState>(), LoadSubFolderCoursesEvent{"10", "25"});
  // The HTTP status stays 200 here; a body without its message is enough to make the request an
  // error.
  server.faults().set("/api/get/get_sub_folder_courses", {FaultKind::NoMessageBody, 200, ""});
  statesUntil(bloc, seen<SubFolderCoursesErrorState>(), LoadSubFolderCoursesEvent{"10", "41"});
}

}  // namespace
}  // namespace app
