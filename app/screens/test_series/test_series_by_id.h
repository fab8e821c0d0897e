#pragma once

#include <string>

#include "engine/views/stateful_view.h"

namespace app {

// One series opened from a notification or a banner: it loads the series, then its subjects,
// and gives its place to the series' tests or subjects. Without subjects it stays on its
// message.
class TestSeriesById final : public engine::StatefulView {
 public:
  explicit TestSeriesById(std::string id) : id(std::move(id)) {}
  std::unique_ptr<engine::StateBase> createState() const override;
  std::string id;
};

// A course's "Tests" tab: the course's series, no rule applied, opened without a loader.
class CourseTestSeries final : public engine::StatefulView {
 public:
  CourseTestSeries(std::string courseId, bool showAppBar, bool isFolderCourse)
      : courseId(std::move(courseId)), showAppBar(showAppBar), isFolderCourse(isFolderCourse) {}
  std::unique_ptr<engine::StateBase> createState() const override;
  std::string courseId;
  bool showAppBar;
  bool isFolderCourse;
};

}  // namespace app
