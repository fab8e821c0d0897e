#pragma once

#include <string>

#include "app/models/catalogue/all_course_data.h"
#include "engine/views/stateless_view.h"

namespace app {

// One course of a classic list: picture, name with the share control, the price while not
// bought, and the actions. A course without a text picture address or name (or, not bought, a
// text feature line) cannot be drawn and shows the error view in its place.
class AllCourseCard final : public engine::StatelessView {
 public:
  explicit AllCourseCard(models::AllCourseData course) : course(std::move(course)) {}
  models::AllCourseData course;
  engine::ViewRef build(engine::BuildContext& context) const override;
};

// "View Course": the folder-level or the classic course page.
class PaidLayout final : public engine::StatelessView {
 public:
  explicit PaidLayout(models::AllCourseData course) : course(std::move(course)) {}
  models::AllCourseData course;
  engine::ViewRef build(engine::BuildContext& context) const override;
};

// "View Details", "View Demo" (or "Buy for Free" for a free course) and "Buy Now".
class NotPaidLayout final : public engine::StatelessView {
 public:
  explicit NotPaidLayout(models::AllCourseData course) : course(std::move(course)) {}
  models::AllCourseData course;
  engine::ViewRef build(engine::BuildContext& context) const override;
};

// A feature line: a green circle with a white check, then the text in grey, two lines at most.
class FeatureWidget final : public engine::StatelessView {
 public:
  explicit FeatureWidget(std::string feature) : feature(std::move(feature)) {}
  std::string feature;
  engine::ViewRef build(engine::BuildContext& context) const override;
};

}  // namespace app
