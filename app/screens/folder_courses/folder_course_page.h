#pragma once

#include <memory>
#include <string>

#include "app/blocs/folder_course_content/folder_course_content_state.h"
#include "app/models/catalogue/all_course_data.h"
#include "engine/views/stateful_view.h"
#include "engine/views/stateless_view.h"

namespace app {

// The page of a folder-level course: its name over the course's tabs. It shows only its own
// course's tab set; back puts the API base back to the edition's own.
class FolderLevelCoursesDetailScreen final : public engine::StatefulView {
 public:
  FolderLevelCoursesDetailScreen(models::AllCourseData course, bool hideOverview = false);
  models::AllCourseData course;
  bool hideOverview;
  std::unique_ptr<engine::StateBase> createState() const override;
};

// The tab bar (only for more than one tab) over pages that only the bar changes.
class FolderCourseDetailsBody final : public engine::StatefulView {
 public:
  FolderCourseDetailsBody(models::AllCourseData course, FolderLevelCourseContentLoaded tabs)
      : course(std::move(course)), tabs(std::move(tabs)) {}
  models::AllCourseData course;
  FolderLevelCourseContentLoaded tabs;
  std::unique_ptr<engine::StateBase> createState() const override;
};

// Opens a folder course known only by its id, then gives its place to the course page.
class FolderCourseById final : public engine::StatefulView {
 public:
  explicit FolderCourseById(std::string id) : id(std::move(id)) {}
  std::string id;
  std::unique_ptr<engine::StateBase> createState() const override;
};

// The page under one tab of a course.
engine::ViewRef folderCourseTabPage(const FolderCourseTab& tab, const models::AllCourseData& course,
                                    const models::CourseLiveUpcomingData& live);
// The Demo tab's page.
engine::ViewRef courseDemoTab(const models::AllCourseData& course);

}  // namespace app
