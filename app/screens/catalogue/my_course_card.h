#pragma once

#include <string>
#include <variant>

#include "app/models/catalogue/all_course_data.h"
#include "app/models/catalogue/my_course_data.h"
#include "engine/views/stateless_view.h"

namespace app {

// A bought course: picture, name, the expiry line when the flag is "1", and one full-width
// button. From a purchased-course record it opens the course on its institute's base; from a
// course record (search results) it opens the details of a course that is not bought.
class MyCourseCard final : public engine::StatelessView {
 public:
  MyCourseCard(models::MyCourseData course, std::string expiryFlag) : course(std::move(course)), expiryFlag(std::move(expiryFlag)) {}
  MyCourseCard(models::AllCourseData course, std::string expiryFlag) : course(std::move(course)), expiryFlag(std::move(expiryFlag)) {}
  std::variant<models::MyCourseData, models::AllCourseData> course;
  std::string expiryFlag;
  engine::ViewRef build(engine::BuildContext& context) const override;
};

}  // namespace app
