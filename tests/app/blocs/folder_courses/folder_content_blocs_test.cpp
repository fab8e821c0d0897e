/*
 * Exercises paging, searching and the watch history in the two folder content blocs. Each load
 * passes its request fields as a map, whose "start" decides whether the list begins anew or grows.
 * The blocs keep the list and its has-more flag between events, so most tests send several events
 * to one bloc and compare the running count. Search results are shown without replacing the kept
 * list, which a refresh brings back.
 */
#include <gtest/gtest.h>

#include "app/blocs/folder_content/folder_initial_content_bloc.h"
#include "app/blocs/folder_content/sub_folder_content_bloc.h"
#include "app/models/json.h"
#include "tests/app/blocs/dashboard/dashboard_fixture.h"

namespace app {
namespace {

using devserver::FaultKind;

class FolderContentBlocsTest : public testing::DashboardFixture {
 protected:
  template <class K, class State>
  static std::size_t count(const std::vector<State>& states) {
    return ofKind<K>(states).size();
  }
};

TEST_F(FolderContentBlocsTest, TheFirstLevelFindsTheRootAndCarriesTheWatchHistory) {
  FolderInitialContentBloc bloc(network);
  // Parent "-1" stands for the root, whose own id the caller need not know. The later page names
  // folder 400 directly.
  auto states = statesUntil(bloc, seen<FolderInitialContentLoaded>(),
                            LoadFolderInitialContent{{{"start", "0"}, {"course_id", "40"}, {"parent_id", "-1"}}});
  ASSERT_TRUE(std::holds_alternative<FolderInitialContentLoading>(states.front()));
  const auto list = ofKind<FolderInitialContentLoaded>(states).back().list;
  EXPECT_EQ(list.count, 10);
  EXPECT_FALSE(list.hasMore) << "fewer than 20";
  EXPECT_FALSE(list.isSearch);
  EXPECT_EQ(list.watchHistory, (std::vector<std::string>{"4101", "4102", "4111"}));

  // has-more is off: a later page asks for nothing and emits nothing.
  states = statesUntil(bloc, [](const auto&) { return true; },
                       LoadFolderInitialContent{{{"start", "20"}, {"course_id", "40"}, {"parent_id", "400"}}});
  // The condition above holds from the start, so what gets collected depends on the idle run at
  // the end of statesUntil.
  EXPECT_TRUE(states.empty());
}

TEST_F(FolderContentBlocsTest, PagesGrowTheListAndAnEmptyLastPageStillReachesTheScreen) {
  SubFolderContentBloc bloc(network);
  // Folder 410 holds 26 items, so pages from 0 and 20 give 20 and then 6.
  auto page = [](const char* start) { return LoadSubFolderContent{{{"start", start}, {"course_id", "40"}, {"parent_id", "410"}}}; };
  auto states = statesUntil(bloc, seen<SubFolderContentLoaded>(), page("0"));
  auto list = ofKind<SubFolderContentLoaded>(states).back().list;
  EXPECT_EQ(list.count, 20);
  EXPECT_TRUE(list.hasMore) << "a full page";

  // As a folder of exactly 20: the next page comes back empty.
  server.faults().set("/api/get/folder_contentsv3", {FaultKind::EmptyList, 200, "Success"});
  // The empty page must still emit a loaded state: the count stays at 20, but has-more turns false
  // and the screen has to learn of it.
  states = statesUntil(bloc, seen<SubFolderContentLoaded>(), page("20"));
  EXPECT_EQ(count<SubFolderContentLoading>(states), 0u) << "a later page shows no loading";
  list = ofKind<SubFolderContentLoaded>(states).back().list;
  EXPECT_EQ(list.count, 20);
  EXPECT_FALSE(list.hasMore);

  server.faults().clearAll();
  // The empty page switched has-more off, which would block page 20. Starting again from "-1"
  // resets the list, and then 20 + 6 gives the 26 below.
  states = statesUntil(bloc, seen<SubFolderContentLoaded>(), page("-1"));
  ASSERT_EQ(count<SubFolderContentLoaded>(states), 1u) << "\"-1\" is a first page again";
  states = statesUntil(bloc, seen<SubFolderContentLoaded>(), page("20"));
  list = ofKind<SubFolderContentLoaded>(states).back().list;
  EXPECT_EQ(list.count, 26);
  EXPECT_FALSE(list.hasMore) << "six items";
}

TEST_F(FolderContentBlocsTest, ASearchShowsInPlaceAndARefreshBringsTheKeptListBack) {
  SubFolderContentBloc bloc(network);
  statesUntil(bloc, seen<SubFolderContentLoaded>(), LoadSubFolderContent{{{"start", "0"}, {"course_id", "40"}, {"parent_id", "410"}}});
  // The search emits 11 items while has-more still belongs to the 20 kept ones, so it says nothing
  // about further matches.
  auto states = statesUntil(bloc, seen<SubFolderContentLoaded>(),
                            FolderContentSearch{{{"course_id", "40"}, {"parent_id", "410"}, {"start", "-1"}, {"search", "Lecture 1"}}});
  auto found = ofKind<SubFolderContentLoaded>(states).back().list;
  EXPECT_TRUE(found.isSearch);
  EXPECT_EQ(found.count, 11) << "1 and 10 to 19";
  EXPECT_TRUE(found.hasMore) << "the kept list's";

  // The count goes back to 20 from the 11 found, and the search mark is gone. Unlike a later page,
  // a refresh does show loading first.
  states = statesUntil(bloc, seen<SubFolderContentLoaded>(), RefreshSubFolderContent{});
  ASSERT_TRUE(std::holds_alternative<SubFolderContentLoading>(states.front()));
  EXPECT_EQ(ofKind<SubFolderContentLoaded>(states).back().list.count, 20);
  EXPECT_FALSE(ofKind<SubFolderContentLoaded>(states).back().list.isSearch);

  // A search without matches and a search that fails end in different states. The wait inside
  // statesUntil is the check, so no further expectation is needed.
  statesUntil(bloc, seen<SubFolderContentNoData>(),
              FolderContentSearch{{{"course_id", "40"}, {"parent_id", "410"}, {"start", "-1"}, {"search", "nothing like it"}}});
  server.faults().set("/api/get/folder_contentsv3", {FaultKind::Envelope, 500, "Down"});
  statesUntil(bloc, seen<SubFolderContentError>(),
              FolderContentSearch{{{"course_id", "40"}, {"parent_id", "410"}, {"start", "-1"}, {"search", "x"}}});
}

TEST_F(FolderContentBlocsTest, AMarkedVideoReachesTheOpenListAsWatched) {
  SubFolderContentBloc bloc(network);
  statesUntil(bloc, seen<SubFolderContentLoaded>(), LoadSubFolderContent{{{"start", "0"}, {"course_id", "40"}, {"parent_id", "410"}}});
  // Marked after the list was opened and awaited before the reload, so the open list is out of
  // date and the reload is what brings in 4105.
  wait(network.markVideoAsComplete(models::Json{{"item_id", "40"}, {"item_type", "10"}, {"video_id", "4105"}}));
  auto states = statesUntil(bloc, seen<SubFolderContentLoaded>(), ReloadWatchHistory{});
  EXPECT_EQ(count<SubFolderContentLoading>(states), 0u);
  // The comparison includes the order: the newly watched video comes last.
  EXPECT_EQ(ofKind<SubFolderContentLoaded>(states).back().list.watchHistory,
            (std::vector<std::string>{"4101", "4102", "4111", "4105"}));

  // Without items there is no list to attach a history to, so the reload stays silent. An empty
  // folder, 499, does report no data when it is loaded.
  SubFolderContentBloc empty(network);
  EXPECT_TRUE(statesUntil(empty, [](const auto&) { return true; }, ReloadWatchHistory{}).empty()) << "no items: nothing";
  statesUntil(empty, seen<SubFolderContentNoData>(),
              LoadSubFolderContent{{{"start", "0"}, {"course_id", "40"}, {"parent_id", "499"}}});
}

}  // namespace
}  // namespace app
