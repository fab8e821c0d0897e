#pragma once

#include <string>

#include "app/models/free_courses/free_course_items.h"
#include "engine/views/stateless_view.h"

namespace app {

// An exam's recorded classes by subject: a grid of subjects, with its own bloc.
class FreeCourseSubject final : public engine::StatelessView {
 public:
  explicit FreeCourseSubject(models::FreeCoursesExamData exam) : exam(std::move(exam)) {}
  engine::ViewRef build(engine::BuildContext& context) const override;
  models::FreeCoursesExamData exam;
};

// A subject's chapters ("Select Chapter"), with its own bloc.
class FreeCourseTopic final : public engine::StatelessView {
 public:
  FreeCourseTopic(models::FreeCourseSubjectData subject, std::string examId)
      : subject(std::move(subject)), examId(std::move(examId)) {}
  engine::ViewRef build(engine::BuildContext& context) const override;
  models::FreeCourseSubjectData subject;
  std::string examId;
};

// A chapter's videos and PDFs, with its own bloc.
class FreeCourseRecorded final : public engine::StatelessView {
 public:
  FreeCourseRecorded(models::FreeCourseTopicData topic, std::string examId, std::string subjectId)
      : topic(std::move(topic)), examId(std::move(examId)), subjectId(std::move(subjectId)) {}
  engine::ViewRef build(engine::BuildContext& context) const override;
  models::FreeCourseTopicData topic;
  std::string examId, subjectId;
};

// A recorded class: its picture, title, "Watch " and, with a PDF, "View PDF".
class FreeCourseRecordedCard final : public engine::StatelessView {
 public:
  explicit FreeCourseRecordedCard(models::FreeCourseRecordedData item) : item(std::move(item)) {}
  engine::ViewRef build(engine::BuildContext& context) const override;
  models::FreeCourseRecordedData item;
};

}  // namespace app
