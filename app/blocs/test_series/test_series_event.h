/*
 * Defines the requests that TestSeriesBloc answers, gathered in one variant. Offsets, ids and
 * search text are carried as strings and go into the query in that form. The Cache events have no
 * fields, because they read stored copies instead of asking the network.
 */
#pragma once

#include <string>
#include <variant>

namespace app {

struct LoadAllTestSeries {
  std::string start;  // the screens send "-1"
  bool operator==(const LoadAllTestSeries&) const = default;
};
// Carries no student id: the handler reads it from local storage.
struct LoadMyTestSeries {
  bool operator==(const LoadMyTestSeries&) const = default;
};
struct LoadLiveTestSeries {
  std::string start;  // the screens send "0"
  bool operator==(const LoadLiveTestSeries&) const = default;
};
struct LoadPreviousYearPapers {
  // Passed on unchanged as the query's start.
  std::string start;
  bool operator==(const LoadPreviousYearPapers&) const = default;
};
struct LoadTestSeriesSubjects {
  std::string testSeriesId;
  bool operator==(const LoadTestSeriesSubjects&) const = default;
};
// Answered by TestSeriesByIdLoaded, or by TestSeriesSubjectNoData when no such series comes back.
struct LoadTestSeriesById {
  std::string id;
  bool operator==(const LoadTestSeriesById&) const = default;
};
// The series of a test pass, by exam or by search; either may be empty.
struct LoadTestPassTests {
  std::string start;
  std::string examId;
  std::string search;
  bool operator==(const LoadTestPassTests&) const = default;
};
struct LoadAllQuizSeries {
  std::string start;  // not read: the first page is always "0"
  bool operator==(const LoadAllQuizSeries&) const = default;
};
// Carries no offset, because the bloc counts its own. It has no effect while a further page is
// loading or once the last page has been reached.
struct LoadMoreQuizSeries {
  bool operator==(const LoadMoreQuizSeries&) const = default;
};
// Answered with AllTestSeriesLoaded even when the stored copy is empty or unreadable, so the
// receiver has to check the list.
struct LoadAllTestSeriesCache {
  bool operator==(const LoadAllTestSeriesCache&) const = default;
};
struct LoadMyTestSeriesCache {
  bool operator==(const LoadMyTestSeriesCache&) const = default;
};
struct LoadLiveTestSeriesCache {
  bool operator==(const LoadLiveTestSeriesCache&) const = default;
};
struct LoadPreviousYearPapersCache {
  bool operator==(const LoadPreviousYearPapersCache&) const = default;
};

using TestSeriesEvent =
    std::variant<LoadAllTestSeries, LoadMyTestSeries, LoadLiveTestSeries, LoadPreviousYearPapers, LoadTestSeriesSubjects,
                 LoadTestSeriesById, LoadTestPassTests, LoadAllQuizSeries, LoadMoreQuizSeries, LoadAllTestSeriesCache,
                 LoadMyTestSeriesCache, LoadLiveTestSeriesCache, LoadPreviousYearPapersCache>;

}  // namespace app
