#pragma once

#include <optional>
#include <string>

#include "app/models/catalogue/all_course_data.h"
#include "engine/views/stateless_view.h"

namespace app {

struct CourseDetailsOptions {
  std::optional<std::string> courseId{};  // absent, blank or "-1": show `course`
  std::optional<models::AllCourseData> course{};
};

// The sales page of a classic course: picture, name, description, price, features and "Buy Now".
class CourseDetails final : public engine::StatelessView, public CourseDetailsOptions {
 public:
  explicit CourseDetails(CourseDetailsOptions options) : CourseDetailsOptions(std::move(options)) {}
  engine::ViewRef build(engine::BuildContext& context) const override;

  // Whether the list price is shown struck through: exactly when 0 < price < mrp, both read as
  // whole numbers ("499.00" is 499). Missing, empty or unreadable texts show no list price.
  static bool showMrp(const std::optional<std::string>& price, const std::optional<std::string>& mrp);
};

}  // namespace app
