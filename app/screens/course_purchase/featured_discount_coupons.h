#pragma once

#include <functional>

#include "app/models/catalogue/all_course_data.h"
#include "app/models/payments/discount_data_model.h"
#include "engine/views/stateful_view.h"
#include "engine/views/stateless_view.h"

namespace app {

// One featured coupon: its discount, "Apply", the code and its expiry date.
class CouponItem final : public engine::StatelessView {
 public:
  CouponItem(models::DiscountDataModel coupon, std::function<void(const models::DiscountDataModel&)> onApply)
      : coupon(std::move(coupon)), onApply(std::move(onApply)) {}
  models::DiscountDataModel coupon;
  std::function<void(const models::DiscountDataModel&)> onApply;
  engine::ViewRef build(engine::BuildContext& context) const override;

  // "15% off", or "₹200 off" when the coupon takes no percentage.
  static std::string discountText(const models::DiscountDataModel& coupon);
};

// The course's featured coupons as a strip (nothing while there are none). Picking one keeps it
// for the course's next payment sheet and starts the purchase.
class FeaturedDiscountCoupons final : public engine::StatefulView {
 public:
  explicit FeaturedDiscountCoupons(models::AllCourseData course) : course(std::move(course)) {}
  models::AllCourseData course;
  std::unique_ptr<engine::StateBase> createState() const override;
};

}  // namespace app
