#pragma once

#include <optional>

#include "app/models/catalogue/all_course_data.h"
#include "engine/views/geometry.h"
#include "engine/views/stateful_view.h"
#include "engine/widgets/decoration.h"

namespace app {

struct CourseDemoScreenOptions {
  models::AllCourseData course;  // required: its id and folder_wise_course go into the request
  engine::Axis scrollDirection = engine::Axis::vertical;
  std::optional<engine::Color> backgroundColor{};  // the vertical page's; #FAFAFA when none
  engine::ViewRef header{};
  std::optional<engine::EdgeInsets> padding{};
  std::optional<double> height{};
};

// A course's free sample items from the app-wide CourseDemoBloc, the next page asked 300 pixels
// before the end: a page of its own (vertical) or a strip inside another view (horizontal).
class CourseDemoScreen final : public engine::StatefulView, public CourseDemoScreenOptions {
 public:
  explicit CourseDemoScreen(CourseDemoScreenOptions options) : CourseDemoScreenOptions(std::move(options)) {}
  std::unique_ptr<engine::StateBase> createState() const override;

  // How near the end the next page is asked.
  static constexpr double kLoadMoreDistance = 300;
};

}  // namespace app
