#pragma once

#include <string>

#include "app/models/catalogue/all_course_data.h"
#include "engine/views/stateless_view.h"

namespace app {

// The validity line of a course by its `expiry_mode` (the "2" form names both dates).
std::string folderCourseValidityText(const models::AllCourseData& course);
// A "yy-MM-dd" date as "dd MMM yyyy"; empty when it is empty or unreadable.
std::string formatedDate(const std::string& date);
// The overview's discount, written with two decimals ("40.00").
std::string overviewDiscountText(double shownPrice, double mrp);

// The Overview tab of a folder course not yet bought: picture, name, price, validity,
// description and, for `is_paid` "0", the buying footer.
class FolderLevelCourseOverViewScreen final : public engine::StatelessView {
 public:
  explicit FolderLevelCourseOverViewScreen(models::AllCourseData course) : course(std::move(course)) {}
  models::AllCourseData course;
  engine::ViewRef build(engine::BuildContext& context) const override;
};

// "Buy Now" for a price above 0, "Buy for Free" for -10, "Buy with EMI" when offered.
class PriceFooter final : public engine::StatelessView {
 public:
  explicit PriceFooter(models::AllCourseData course) : course(std::move(course)) {}
  models::AllCourseData course;
  engine::ViewRef build(engine::BuildContext& context) const override;
};

}  // namespace app
