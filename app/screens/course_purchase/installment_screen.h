#pragma once

#include <vector>

#include "app/models/catalogue/all_course_data.h"
#include "app/models/payments/installment_plan.h"
#include "engine/views/stateful_view.h"
#include "engine/views/stateless_view.h"

namespace app {

// "With Installment": the course's installments in order; the student extends the run of
// chosen ones by the next or shortens it from its end, then buys them.
class InstallmentScreen final : public engine::StatefulView {
 public:
  explicit InstallmentScreen(models::AllCourseData course) : course(std::move(course)) {}
  models::AllCourseData course;
  std::unique_ptr<engine::StateBase> createState() const override;
};

// The choice rules of the screen, apart from its looks.
class InstallmentChoice {
 public:
  // Sorts by `ins_no`; the already taken ones (locked) come first and count as chosen.
  explicit InstallmentChoice(std::vector<models::InstallmentPlan> installments);
  const std::vector<models::InstallmentPlan>& installments() const { return installments_; }
  const std::vector<models::InstallmentPlan>& chosen() const { return chosen_; }
  int lastChosenIndex() const { return lastChosen_; }
  // Extends or shortens the run; false when the tap changes nothing.
  bool tap(int index);

  // `ins_canselect` is the number 0 (taken) or 1 (open).
  static bool isLocked(const models::InstallmentPlan& installment);
  static bool isSelectable(const models::InstallmentPlan& installment);

 private:
  std::vector<models::InstallmentPlan> installments_;
  std::vector<models::InstallmentPlan> chosen_;
  int lastChosen_ = -1;
};

// One installment's card: number, price, validity; dark when it is part of the chosen run.
class InstallmentCard final : public engine::StatelessView {
 public:
  InstallmentCard(models::InstallmentPlan installment, int index, int lastChosenIndex, std::function<void()> onTap)
      : installment(std::move(installment)), index(index), lastChosenIndex(lastChosenIndex), onTap(std::move(onTap)) {}
  models::InstallmentPlan installment;
  int index, lastChosenIndex;
  std::function<void()> onTap;
  engine::ViewRef build(engine::BuildContext& context) const override;
};

}  // namespace app
