#pragma once

#include <optional>
#include <vector>

#include "app/models/catalogue/all_course_data.h"
#include "app/models/payments/common_payment_model.h"
#include "engine/core/future.h"
#include "engine/views/build_context.h"

namespace app {

struct StartPurchaseOptions {
  // A course of another institute: sold by its `linked_course_id` as a linked-course item.
  bool isLinkedCourse = false;
  // The plan the student picked on the course's own page: the pricing sheet is skipped.
  std::optional<models::PricingPlan> preSelectedPricingPlan = {};
  // Installments chosen on the installment screen: both plan sheets are skipped.
  std::optional<std::vector<models::InstallmentPlan>> selectedInstallmentPlans = {};
};

// What the request is built with besides the course and its chosen plan or installments.
struct CoursePaymentOptions {
  std::optional<std::string> customAmount = {};
  std::optional<std::string> customPriceWithoutGst = {};
  bool isBookSelected = false;
  bool isLinkedCourse = false;
  bool isStudyMaterialSelected = false;
  std::optional<std::vector<models::UpsellItem>> selectedUpsellItems = {};
};

// From a course's buy action to the payment sheet: the checks, the subscription or pricing plan,
// the add-ons, study material or book on offer, and the payment request. Holds nothing between
// calls; a dismissed sheet ends the flow.
class CoursePurchaseHelper {
 public:
  // Starts the flow and returns at once.
  void startPurchase(engine::BuildContext& context, models::AllCourseData course, StartPurchaseOptions options = {});
  // Enrols in a free course and replaces the screen with the home; a failure is shown and then
  // fails the future.
  engine::Future<bool> buyCourseForFree(engine::BuildContext& context, models::AllCourseData course);

  static bool isStudyMaterialPresent(const models::AllCourseData& course);
  static bool isBookPresent(const models::AllCourseData& course);

  // The payment request of the course with the chosen plan, subscription or installments.
  static models::CommonPaymentModel _createPaymentModel(const models::AllCourseData& course,
                                                        const std::optional<models::PricingPlan>& pricingPlan,
                                                        const std::optional<std::vector<models::InstallmentPlan>>& installments,
                                                        const std::optional<models::SubscriptionPlan>& subscriptionPlan,
                                                        CoursePaymentOptions options = {});
  // The amount and the price without GST the request gets without custom values.
  static std::string computedAmount(const models::AllCourseData& course, const std::optional<models::PricingPlan>& pricingPlan,
                                    const std::optional<std::vector<models::InstallmentPlan>>& installments,
                                    const std::optional<models::SubscriptionPlan>& subscriptionPlan);
  static std::optional<std::string> computedPriceWithoutGst(
      const models::AllCourseData& course, const std::optional<models::PricingPlan>& pricingPlan,
      const std::optional<std::vector<models::InstallmentPlan>>& installments,
      const std::optional<models::SubscriptionPlan>& subscriptionPlan);

 private:
  struct Chosen {
    bool isLinkedCourse = false;
    std::optional<models::PricingPlan> pricingPlan;
    std::optional<std::vector<models::InstallmentPlan>> installments;
    std::optional<models::SubscriptionPlan> subscriptionPlan;
  };

  static engine::Future<void> _handleCoursePayment(engine::BuildContext& context, models::AllCourseData course,
                                                   StartPurchaseOptions options);
  static engine::Future<void> _showSubscriptionPlanDialog(engine::BuildContext& context, models::AllCourseData course,
                                                          bool isLinkedCourse);
  static engine::Future<void> _showPricingPlanDialog(engine::BuildContext& context, models::AllCourseData course,
                                                     bool isLinkedCourse);
  static engine::Future<void> _proceedToPayment(engine::BuildContext& context, models::AllCourseData course, Chosen chosen);
  static engine::Future<std::optional<std::vector<models::UpsellItem>>> _showUpSellDialog(engine::BuildContext& context,
                                                                                         models::AllCourseData course,
                                                                                         std::string startingAmount);
  static engine::Future<void> _showMaterialSelectionDialog(engine::BuildContext& context, models::AllCourseData course,
                                                           Chosen chosen, bool isStudyMaterial);
  static void handOver(engine::BuildContext& context, models::CommonPaymentModel request);
  static void openBookOrderForm(engine::BuildContext& context, const models::AllCourseData& course,
                                models::CommonPaymentModel request);
};

}  // namespace app
