/*
 * Defines the states that TestSeriesBloc emits. They share one variant, so a load of one list
 * replaces the state left by another. List loads start from TestSeriesLoading, while subjects and
 * single series start from TestSeriesSubjectsLoading. Lists are held by value, so comparing two
 * loaded states compares their rows.
 */
#pragma once

#include <string>
#include <variant>
#include <vector>

#include "app/models/tests/test_series_data.h"
#include "app/models/tests/test_series_subject.h"

namespace app {

// Makes a struct without fields whose values are all equal. It is undefined again after the last
// use, so the macro does not reach files that include this header.
#define BF_EMPTY_STATE(Name)                      \
  struct Name {                                   \
    bool operator==(const Name&) const = default; \
  }

BF_EMPTY_STATE(TestSeriesInitial);
BF_EMPTY_STATE(TestSeriesLoading);
BF_EMPTY_STATE(AllTestSeriesNoData);
BF_EMPTY_STATE(MyTestSeriesNoData);
BF_EMPTY_STATE(LiveTestSeriesNoData);
BF_EMPTY_STATE(PreviousYearNoData);
// Starts both a subjects load and a load of one series by id.
BF_EMPTY_STATE(TestSeriesSubjectsLoading);
// Also sent when a series asked for by id is not found.
BF_EMPTY_STATE(TestSeriesSubjectNoData);

#undef BF_EMPTY_STATE

using TestSeriesList = std::vector<models::TestSeriesData>;

// The catalogue, the series of a test pass or the quiz series: whichever loaded last.
struct AllTestSeriesLoaded {
  TestSeriesList list;
  // Worked out from the page size for quiz series; the other lists that use this state send true.
  bool hasMore = true;
  bool operator==(const AllTestSeriesLoaded&) const = default;
};
// Holds the rows loaded so far, so the list can stay on screen while the next page is fetched.
struct AllTestSeriesLoadingMore {
  TestSeriesList list;
  bool operator==(const AllTestSeriesLoadingMore&) const = default;
};
struct MyTestSeriesLoaded {
  TestSeriesList list;
  bool operator==(const MyTestSeriesLoaded&) const = default;
};
struct LiveTestSeriesLoaded {
  TestSeriesList list;
  bool operator==(const LiveTestSeriesLoaded&) const = default;
};
struct PreviousYearLoaded {
  TestSeriesList list;
  bool operator==(const PreviousYearLoaded&) const = default;
};
struct TestSeriesSubjectLoaded {
  std::vector<models::TestSeriesSubjectDataModel> subjects;
  bool operator==(const TestSeriesSubjectLoaded&) const = default;
};
struct TestSeriesByIdLoaded {
  models::TestSeriesData series;
  bool operator==(const TestSeriesByIdLoaded&) const = default;
};
// Kept apart from TestSeriesError, so a failed subjects or by-id load is not taken for a failed
// list.
struct TestSeriesSubjectError {
  std::string message;
  bool operator==(const TestSeriesSubjectError&) const = default;
};
// Also sent when a further quiz page fails; it does not carry the rows already loaded.
struct TestSeriesError {
  std::string message;
  bool operator==(const TestSeriesError&) const = default;
};

using TestSeriesState =
    std::variant<TestSeriesInitial, TestSeriesLoading, AllTestSeriesLoaded, AllTestSeriesLoadingMore, AllTestSeriesNoData,
                 MyTestSeriesLoaded, MyTestSeriesNoData, LiveTestSeriesLoaded, LiveTestSeriesNoData, PreviousYearLoaded,
                 PreviousYearNoData, TestSeriesSubjectsLoading, TestSeriesSubjectLoaded, TestSeriesSubjectNoData,
                 TestSeriesByIdLoaded, TestSeriesSubjectError, TestSeriesError>;

}  // namespace app
