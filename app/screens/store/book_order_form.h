#pragma once

#include <optional>

#include "app/models/catalogue/all_course_data.h"
#include "app/models/payments/common_payment_model.h"
#include "engine/views/stateful_view.h"

namespace app {

// The delivery details of a course's printed book: ten fields, "Continue to buy the course",
// the postal-code check, then the payment of the course with the book's price added and the
// address as the order's notes. What was typed stays while the form is open.
class BookOrderForm final : public engine::StatefulView {
 public:
  BookOrderForm(std::optional<models::AllCourseData> course, models::CommonPaymentModel request)
      : course(std::move(course)), request(std::move(request)) {}
  std::optional<models::AllCourseData> course;
  models::CommonPaymentModel request;  // built for the course with the book chosen
  std::unique_ptr<engine::StateBase> createState() const override;

  // The request with the book's price added: with B the book's price read as a whole number,
  // the amount becomes the whole amount plus B, the price without GST likewise unless it is
  // empty or "-1". Without a course the request is unchanged.
  static models::CommonPaymentModel withBook(const std::optional<models::AllCourseData>& course,
                                             const models::CommonPaymentModel& request);
};

}  // namespace app
