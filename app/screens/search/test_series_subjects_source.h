#pragma once

#include <string>
#include <variant>
#include <vector>

#include "app/models/json_read.h"
#include "engine/core/stream.h"

namespace app {

// The answers to a request for a test series' subjects, as the app-wide test-series logic
// gives them: the subject list (each a "subjectid" and the rest of the record), none, or the
// failure's text.
struct TestSeriesSubjectLoaded {
  std::vector<models::JsonValue> subjects;
  bool operator==(const TestSeriesSubjectLoaded&) const = default;
};
struct TestSeriesSubjectNoData {
  bool operator==(const TestSeriesSubjectNoData&) const = default;
};
struct TestSeriesSubjectError {
  std::string message;
  bool operator==(const TestSeriesSubjectError&) const = default;
};
using TestSeriesSubjectsOutcome = std::variant<TestSeriesSubjectLoaded, TestSeriesSubjectNoData, TestSeriesSubjectError>;

// What the search screen asks of the app-wide test-series logic: load a series' subjects and
// hear the answers. Provided above the screen by type; without one a tapped series opens its
// subjects screen directly.
class TestSeriesSubjectsSource {
 public:
  virtual ~TestSeriesSubjectsSource() = default;
  virtual void loadTestSeriesSubjects(std::string testSeriesId) = 0;
  virtual engine::Stream<TestSeriesSubjectsOutcome> outcomes() = 0;
};

}  // namespace app
