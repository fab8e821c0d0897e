#pragma once

#include <functional>
#include <string>

#include "app/models/catalogue/all_course_data.h"
#include "app/models/catalogue/course_tree_data.h"
#include "engine/views/stateless_view.h"

namespace app {

// A bordered tile: the logo over three parts of the height, the name under it.
class SubjectCard final : public engine::StatelessView {
 public:
  SubjectCard(std::string logo, std::string name, std::function<void()> onTap)
      : logo(std::move(logo)), name(std::move(name)), onTap(std::move(onTap)) {}
  engine::ViewRef build(engine::BuildContext& context) const override;
  std::string logo, name;
  std::function<void()> onTap;
};

// A flat row: the logo in a small circle, the name in large bold type and a forward arrow.
class TopicCard final : public engine::StatelessView {
 public:
  TopicCard(std::string name, std::string logo, std::function<void()> onTap)
      : name(std::move(name)), logo(std::move(logo)), onTap(std::move(onTap)) {}
  engine::ViewRef build(engine::BuildContext& context) const override;
  std::string name, logo;
  std::function<void()> onTap;
};

// A concept's row; it opens the concept's recorded list, untitled.
class ConceptCard final : public engine::StatelessView {
 public:
  ConceptCard(std::string courseId, std::string subjectId, std::string topicId, models::CourseConceptData concept_,
              bool isPurchased, models::AllCourseData course)
      : courseId(std::move(courseId)), subjectId(std::move(subjectId)), topicId(std::move(topicId)),
        concept_(std::move(concept_)), isPurchased(isPurchased), course(std::move(course)) {}
  engine::ViewRef build(engine::BuildContext& context) const override;
  std::string courseId, subjectId, topicId;
  models::CourseConceptData concept_;
  bool isPurchased;
  models::AllCourseData course;
};

}  // namespace app
