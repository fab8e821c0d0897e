/*
 * Checks which tabs a folder course gets and how loading them can fail. The rules are tested
 * directly through the static tabsOf, which needs no bloc or request: it takes the course, whether
 * to hide the overview, and the stored configuration. The second test goes through the bloc, where
 * a live-status request must succeed before the tabs are emitted.
 */
#include <gtest/gtest.h>

#include "app/blocs/folder_course_content/folder_course_content_bloc.h"
#include "app/config/flavor_config.h"
#include "app/models/config/configuration_model.h"
#include "app/models/json.h"
#include "tests/app/blocs/dashboard/dashboard_fixture.h"

namespace app {
namespace {

using devserver::FaultKind;
using Kind = FolderCourseTabKind;

class FolderCourseContentBlocTest : public testing::DashboardFixture {
 protected:
  // The given fields are laid over the defaults, so a case can also replace a default such as the
  // id.
  static models::AllCourseData course(models::Json fields) {
    models::Json map{{"id", "40"}, {"course_name", "Course"}, {"folder_wise_course", "1"}};
    map.update(fields);
    return models::AllCourseData::fromJson(map);
  }
  // Keeps the order of the tabs, so comparing labels also checks their sequence.
  static std::vector<std::string> labels(const std::vector<FolderCourseTab>& tabs) {
    std::vector<std::string> found;
    for (const auto& tab : tabs) found.push_back(tab.label);
    return found;
  }
};

TEST_F(FolderCourseContentBlocTest, TheTabSetFollowsPurchaseSwitchesComboAndVodEntries) {
  ConfigurationModel configuration;
  // A blank title counts as none, and the tab keeps the label "Feed". The groups title is used as
  // given.
  configuration.folderCourseRemoteConfig.FC_FEED_TITLE = "   ";
  configuration.folderCourseRemoteConfig.FC_GROUPS_TITLE = "Study Rooms";
  const models::Json controlled{{"enable_tabs_control", "1"}, {"show_live_upcoming_tab", "1"}, {"show_content_tab", "1"},
                                {"show_feed_tab", "1"}, {"is_groupchat_enabled", "1"}, {"show_demo_tab", "1"}};
  // Takes the base by value, so `controlled` stays unchanged for the next case. Where both have a
  // key, `more` wins.
  auto with = [](models::Json base, models::Json more) {
    base.update(more);
    return base;
  };
  struct Case {
    const char* name;
    models::Json fields;
    bool hideOverview;
    std::vector<std::string> labels;
  };
  // VOD labels count positions in the list, blanks included: "21, ,31" gives "VOD 1" and "VOD 3",
  // with no tab for the blank second entry. is_paid works as the number 1 and as text. For a
  // combo, "Courses" takes the place of "Content".
  const Case cases[] = {
      {"not bought, no own switches", {{"is_paid", "0"}}, false, {"Overview", "Live", "Content"}},
      {"bought", {{"is_paid", 1}}, false, {"Live", "Content", "Tests"}},
      {"opened from a combo", {{"is_paid", "0"}}, true, {"Live", "Content"}},
      {"a combo lists its courses", {{"is_paid", "0"}, {"is_combo", "1"}}, false, {"Overview", "Live", "Courses"}},
      {"own switches, bought, VOD entries with a blank one",
       with(controlled, {{"is_paid", "1"}, {"vod_courses", "21, ,31"}}), false,
       {"Live", "Content", "Demo", "Feed", "Study Rooms", "VOD 1", "VOD 3"}},
      {"own switches, not bought: no bought-only tabs", with(controlled, {{"is_paid", "0"}, {"vod_courses", "21"}}), false,
       {"Overview", "Live", "Content", "Demo"}},
  };
  for (const auto& c : cases) {
    const auto tabs = FolderCourseContentBloc::tabsOf(course(c.fields), c.hideOverview, &configuration);
    EXPECT_EQ(labels(tabs), c.labels) << c.name;
  }
  const auto vods = FolderCourseContentBloc::tabsOf(course(with(controlled, {{"is_paid", "1"}, {"vod_courses", "21, ,31"}})),
                                                    false, &configuration);
  EXPECT_EQ(vods.back().kind, Kind::vod);
  // The id comes from the third entry, so skipping the blank does not shift ids against labels.
  EXPECT_EQ(vods.back().vodCourseId, "31");
  EXPECT_THROW(FolderCourseContentBloc::tabsOf(course({{"is_paid", "1"}, {"vod_courses", "21"}}), false, nullptr), std::exception)
      << "a VOD tab needs the stored configuration";

  // This comes last because the mode stays on for the rest of the test. The same switches now lose
  // the content tab, which a combo would show as "Courses".
  config().testMode = true;  // review mode
  EXPECT_EQ(labels(FolderCourseContentBloc::tabsOf(course(with(controlled, {{"is_paid", "1"}, {"is_combo", "1"}})), false,
                                                   &configuration)),
            (std::vector<std::string>{"Live", "Demo", "Feed", "Study Rooms"}));
}

TEST_F(FolderCourseContentBlocTest, TheLiveRequestIsMadeForEveryCourseAndItsFailureFailsTheSet) {
  FolderCourseContentBloc bloc(network);
  // An unbought course without its own switches gets the same three tabs through the bloc as in
  // the table above.
  auto states = statesUntil(bloc, seen<FolderLevelCourseContentLoaded>(), LoadFolderCourseContentEvent{course({{"is_paid", "0"}}), false});
  ASSERT_TRUE(std::holds_alternative<FolderLevelCourseContentLoading>(states.front()));
  const auto loaded = ofKind<FolderLevelCourseContentLoaded>(states).back();
  EXPECT_EQ(loaded.courseId, "40");
  EXPECT_EQ(labels(loaded.tabs), (std::vector<std::string>{"Overview", "Live", "Content"}));

  server.faults().set("/api/get/course_contents_by_live_status", {FaultKind::Envelope, 500, "Live is down"});
  // This course controls its own tabs and names no live switch, yet the live request is still made
  // and its failure ends the load.
  auto failed = statesUntil(bloc, seen<FolderLevelCourseContentError>(),
                            LoadFolderCourseContentEvent{course({{"enable_tabs_control", "1"}}), false});
  // The error names the course it belongs to, as the loaded state does.
  EXPECT_EQ(ofKind<FolderLevelCourseContentError>(failed).back().courseId, "40");
  EXPECT_TRUE(ofKind<FolderLevelCourseContentLoaded>(failed).empty()) << "no partial tab set";
}

}  // namespace
}  // namespace app
