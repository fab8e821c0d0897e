#pragma once

#include <memory>

#include "app/models/catalogue/all_course_data.h"
#include "app/models/content/course_record_data.h"
#include "engine/views/stateful_view.h"

namespace app {

// The completion toggle of a paid course's video: its label follows the course's stored list of
// completed videos ("Video_History_" and the course id); a tap toggles the video on the back-end
// and stores the list it answers. Free courses show nothing.
class MarkAsCompleteButton final : public engine::StatefulView {
 public:
  MarkAsCompleteButton(models::CourseRecordData contentItem, models::AllCourseData course)
      : contentItem(std::move(contentItem)), course(std::move(course)) {}
  models::CourseRecordData contentItem;
  models::AllCourseData course;
  std::unique_ptr<engine::StateBase> createState() const override;
};

}  // namespace app
