#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/models/catalogue/all_course_data.h"
#include "app/models/catalogue/course_tree_data.h"
#include "engine/views/stateful_view.h"
#include "engine/views/stateless_view.h"

namespace app {

// The "Recorded" tab of a classic course: its subjects as a grid of tiles (no page frame).
class CourseSubjects final : public engine::StatefulView {
 public:
  CourseSubjects(std::string courseId, bool isPurchased, models::AllCourseData course)
      : courseId(std::move(courseId)), isPurchased(isPurchased), course(std::move(course)) {}
  std::unique_ptr<engine::StateBase> createState() const override;
  std::string courseId;
  bool isPurchased;
  models::AllCourseData course;
};

// A subject's topics; a topic opens its recorded list, its one concept's, or its concepts.
class CourseTopics final : public engine::StatefulView {
 public:
  CourseTopics(std::string courseId, std::string subjectId, bool isPurchased, models::AllCourseData course)
      : courseId(std::move(courseId)), subjectId(std::move(subjectId)), isPurchased(isPurchased), course(std::move(course)) {}
  std::unique_ptr<engine::StateBase> createState() const override;
  std::string courseId, subjectId;
  bool isPurchased;
  models::AllCourseData course;
};

struct CourseConceptsOptions {
  std::string courseId, subjectId, topicId;
  std::vector<models::CourseConceptData> concepts;
  bool isPurchased = false;
  models::AllCourseData course;
  std::string title;  // the topic's name
};

class CourseConceptsScreen final : public engine::StatelessView, public CourseConceptsOptions {
 public:
  explicit CourseConceptsScreen(CourseConceptsOptions options) : CourseConceptsOptions(std::move(options)) {}
  engine::ViewRef build(engine::BuildContext& context) const override;
};

struct CourseRecordedOptions {
  std::string courseId, subjectId, topicId;
  bool isPurchased = false;
  std::optional<std::string> conceptId;
  models::AllCourseData course;
  std::optional<std::string> title;
};

// The recorded items under a topic or concept: videos, PDFs and quizzes.
class CourseRecorded final : public engine::StatefulView, public CourseRecordedOptions {
 public:
  explicit CourseRecorded(CourseRecordedOptions options) : CourseRecordedOptions(std::move(options)) {}
  std::unique_ptr<engine::StateBase> createState() const override;
};

}  // namespace app
