/*
 * Shows a list of plans as radio rows and closes the sheet with the plan picked. Two overloads of
 * rowOf reduce the two plan models to the same three texts, so a single state template can draw
 * and run both sheets. A tap stores the row's index through setState, the rebuild moves the
 * highlight to it, and "Proceed" looks the plan up by that index and pops it.
 */
#include "app/screens/course_purchase/plan_selectors.h"

#include "app/config/app_colors.h"
#include "app/helpers/blank_text.h"
#include "app/helpers/price_format.h"
#include "app/models/catalogue/carried_value.h"
#include "app/screens/course_purchase/purchase_sheet_parts.h"
#include "app/ui/buttons.h"
#include "engine/nav/navigator.h"
#include "engine/widgets/widgets.h"

using namespace engine;

namespace app {

namespace {

using models::textOrBlank;

// What a plan row shows: the amount, the struck list price (empty: none) and the validity.
struct PlanRow {
  std::string amount, struckPrice, validity;
};

// The overload for pricing plans, which may carry a second price without GST that takes the place
// of the ordinary one.
PlanRow rowOf(const models::PricingPlan& plan) {
  const std::string withoutGst = trimmed(textOrBlank(plan.priceWithoutGst));
  // Blank text and "-1" both mean that there is no such price. With price "590", a priceWithoutGst
  // of "500" shows "₹500", while " -1 " is trimmed, matches and shows "₹590".
  const bool showWithoutGst = !withoutGst.empty() && withoutGst != "-1";
  const std::string mrp = textOrBlank(plan.mrp), price = textOrBlank(plan.price);
  // The struck price is decided from mrp and price, whichever amount is shown.
  return {.amount = "₹" + (showWithoutGst ? textOrBlank(plan.priceWithoutGst) : price),
          .struckPrice = UIHelper::isDiscoutValid(mrp, price) ? "₹" + mrp : "",
          .validity = "for " + textOrBlank(plan.validity) + " " + textOrBlank(plan.validityType)};
}

PlanRow rowOf(const models::SubscriptionPlan& plan) {
  const std::string mrp = plan.mrp.value_or(""), price = plan.price.value_or("");
  // Price "499" against mrp "999" strikes "₹999"; equal amounts strike nothing. A blank mrp is
  // ruled out first, so a bare "₹" can't appear struck.
  const bool struck = !isBlank(mrp) && UIHelper::wholeNumberOf(price) < UIHelper::wholeNumberOf(mrp);
  return {.amount = "₹" + price, .struckPrice = struck ? "₹" + mrp : "",
          .validity = "for " + plan.validity.value_or("") + " " + plan.validityType.value_or("")};
}

// One sheet for both kinds of plan: the chosen row index lives here, the plan is read from it.
template <class Selector, class Plan>
class PlanSelectorState final : public State<Selector> {
 public:
  explicit PlanSelectorState(std::string heading) : heading_(std::move(heading)) {}

  ViewRef build(BuildContext& context) override {
    Views children{sheetHeading(heading_), Divider(DividerOptions{})};
    // The base class depends on the template parameter, so its members are reached through this->.
    // The element type of plans picks the rowOf overload below.
    const auto& plans = this->view().plans;
    for (int index = 0; index < static_cast<int>(plans.size()); ++index) children.push_back(planRow(index, rowOf(plans[index])));
    children.push_back(SizedBox({.height = 10}));
    children.push_back(PrimaryButton({.onPressed = [this, &context] { proceed(context); }, .text = "Proceed", .isFullWidth = true}));
    return paddedColumn(std::move(children));
  }

 private:
  ViewRef planRow(int index, const PlanRow& row) {
    const bool chosen = index == chosenIndex_;
    // The radio and the tap on the whole row share this callback. It ignores the value passed in
    // and uses the captured index, which is the same number in both cases.
    auto choose = [this, index](int) { this->setState([this, index] { chosenIndex_ = index; }); };
    Views line{Radio<int>({.key = ValueKey<std::string>("plan-radio-" + std::to_string(index)), .value = index,
                           .groupValue = chosenIndex_, .onChanged = choose}),
               Text(row.amount, {.style = TextStyle{.fontSize = 16, .fontWeight = FontWeight::bold}})};
    if (!row.struckPrice.empty()) {
      line.push_back(SizedBox({.width = 6}));
      line.push_back(struckText(row.struckPrice));
    }
    line.push_back(Spacer(SpacerOptions{}));
    line.push_back(Text(row.validity, {.style = TextStyle{.color = Color(0xFF616161)}}));
    return GestureDetector(
        {.key = ValueKey<std::string>("plan-row-" + std::to_string(index)),
         .onTap = [choose, index] { choose(index); },
         .child = Container({.padding = EdgeInsets::symmetric(8, 4),
                             .margin = EdgeInsets::symmetric(0, 5),
                             .decoration = BoxDecoration{.borderRadius = BorderRadius::circular(8),
                                                         .border = Border::all(BorderSide{
                                                             .color = chosen ? Color(AppColors::primaryColor) : Color(0xFFE0E0E0),
                                                             .width = chosen ? 1.5 : 1})},
                             .child = Row({.children = std::move(line)})})});
  }

  void proceed(BuildContext& context) {
    const auto& plans = this->view().plans;
    // Covers the starting value -1 as well as an index that the current list doesn't hold; the
    // sheet then stays open.
    if (chosenIndex_ < 0 || chosenIndex_ >= static_cast<int>(plans.size())) return;
    Navigator::of(context).pop(plans[static_cast<std::size_t>(chosenIndex_)]);
  }

  std::string heading_;
  // Minus one matches no row, so the sheet opens with nothing highlighted.
  int chosenIndex_ = -1;
};

}  // namespace

std::unique_ptr<StateBase> PricingPlanSelector::createState() const {
  return std::make_unique<PlanSelectorState<PricingPlanSelector, models::PricingPlan>>("Choose Your Plan");
}

std::unique_ptr<StateBase> SubscriptionPlanSelector::createState() const {
  return std::make_unique<PlanSelectorState<SubscriptionPlanSelector, models::SubscriptionPlan>>("Choose Your Subscription Plan");
}

}  // namespace app
