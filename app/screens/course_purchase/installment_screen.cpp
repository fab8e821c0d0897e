/*
 * Lets a student pick which installments of a course to pay next and starts the purchase with
 * them. The rules sit in InstallmentChoice, which holds the sorted plans, the newly picked ones
 * and the index where the run ends; the screen's state owns one such object and draws the cards
 * from it. A tap goes from the card through its callback to tap(), and only a change there causes
 * a redraw, which gives the cards the new end of the run.
 */
#include "app/screens/course_purchase/installment_screen.h"

#include <algorithm>

#include "app/config/app_colors.h"
#include "app/helpers/blank_text.h"
#include "app/helpers/course_purchase_helper.h"
#include "app/helpers/link_launcher.h"
#include "app/helpers/strings.h"
#include "app/helpers/ui_helper_dialogs.h"
#include "app/models/catalogue/carried_value.h"
#include "app/models/payments/course_offers.h"
#include "app/ui/buttons.h"
#include "app/ui/custom_scaffold.h"
#include "app/ui/image_builder.h"
#include "engine/widgets/widgets.h"
#include "platform/text/number_text.h"

using namespace engine;

namespace app {

using models::InstallmentPlan;
using models::textOrBlank;

namespace {

// Only a JSON number matches, and 1.0 equals 1. A null or the text "0" matches nothing, so such a
// plan is neither locked nor selectable.
bool numberIs(const models::JsonValue& value, int number) {
  const auto& json = value.json();
  return json.is_number() && json.get<double>() == number;
}

// A missing or unreadable number counts as 0 and so sorts before installment 1.
long long insNo(const InstallmentPlan& installment) {
  return platform::tryParseInt(textOrBlank(installment.insNo)).value_or(0);
}

class InstallmentScreenState final : public State<InstallmentScreen> {
 public:
  // A course without plans gives an empty choice, so `choice_` holds a value from here on and the
  // other methods use it unchecked.
  void initState() override { choice_.emplace(models::installmentPlansOf(view().course).value_or(std::vector<InstallmentPlan>{})); }

  ViewRef build(BuildContext& context) override {
    const auto& course = view().course;
    Views cards;
    const auto& installments = choice_->installments();
    for (int index = 0; index < static_cast<int>(installments.size()); ++index)
      cards.push_back(std::make_shared<InstallmentCard>(installments[static_cast<std::size_t>(index)], index, choice_->lastChosenIndex(),
                                                        [this, index] {
                                                          if (choice_->tap(index)) setState([] {});
                                                        }));
    // One paid installment is enough for "Pay Now"; a missing or unreadable count is read as 0 and
    // keeps "Buy Now".
    const bool later = platform::tryParseInt(textOrBlank(course.noofpaidemis)).value_or(0) >= 1;
    ViewRef buy = Padding({.padding = EdgeInsets::all(12),
                           .child = PrimaryButton({.onPressed = [this, &context] { buyChosen(context); },
                                                   .text = later ? "Pay Now" : "Buy Now",
                                                   .isFullWidth = true})});
    return CustomScaffold({.body = Column({.crossAxisAlignment = CrossAxisAlignment::stretch,
                                           .children = {header(context), Expanded({.child = ListView(std::move(cards))}), buy}}),
                           .backgroundColor = Color(AppColors::bgColor),
                           .title = "With Installment"});
  }

 private:
  ViewRef header(BuildContext& context) {
    const auto& course = view().course;
    // The fixed height with its own scrolling keeps a long description from pushing the
    // installments off the screen.
    ViewRef description = SizedBox(
        {.height = 80,
         .child = SingleChildScrollView(Html(textOrBlank(course.courseDescription),
                                             {.baseStyle = TextStyle{.color = Color(0xFF424242), .fontSize = 15, .fontWeight = FontWeight::normal},
                                              .onLinkTap = [&context](const std::string& url) {
                                                if (!isBlank(url)) UIHelper::openLinks(url, UIHelper::messageSinkFor(context)).ignore();
                                              }}))});
    return Container({.padding = EdgeInsets::all(12),
                      .color = Colors::white,
                      .child = Row({.crossAxisAlignment = CrossAxisAlignment::start,
                                    .children = {ImageBuilder({.imageUrl = textOrBlank(course.courseThumbnail), .height = 100, .width = 100}),
                                                 SizedBox({.width = 12}),
                                                 Expanded({.child = Column({.crossAxisAlignment = CrossAxisAlignment::start,
                                                                            .mainAxisSize = MainAxisSize::min,
                                                                            .children = {Text(textOrBlank(course.courseName),
                                                                                              {.style = TextStyle{.fontSize = 17, .fontWeight = FontWeight::bold}}),
                                                                                         description}})})}})});
  }

  void buyChosen(BuildContext& context) {
    // chosen() leaves out the locked installments, so a student who has already taken some still
    // has to pick a new one.
    if (choice_->chosen().empty()) {
      UIHelper::showMessage(context, "Please select at least one installment.");
      return;
    }
    // The plans go over in installment order, since the run grows and shrinks only at its end.
    CoursePurchaseHelper().startPurchase(context, view().course, {.selectedInstallmentPlans = choice_->chosen()});
  }

  // Optional because the plans come from the view, which is first read in initState.
  std::optional<InstallmentChoice> choice_;
};

}  // namespace

std::unique_ptr<StateBase> InstallmentScreen::createState() const { return std::make_unique<InstallmentScreenState>(); }

InstallmentChoice::InstallmentChoice(std::vector<InstallmentPlan> installments) : installments_(std::move(installments)) {
  // Sorting comes first, since the indexes used later refer to the sorted list. The stable sort
  // leaves plans with equal numbers in the order received.
  std::stable_sort(installments_.begin(), installments_.end(),
                   [](const InstallmentPlan& a, const InstallmentPlan& b) { return insNo(a) < insNo(b); });
  // Starting from -1, each locked plan moves the end on by one: two locked plans give 1, the index
  // of the second. This is a count, so it is the right index only while the locked ones lead the
  // list.
  for (const auto& installment : installments_)
    if (isLocked(installment)) ++lastChosen_;
}

// With four plans, the first two locked, the run ends at 1. tap(3) is refused because it would
// skip a plan; tap(2) adds the third plan and moves the end to 2; tap(2) again removes it and
// returns the end to 1. While the locked plans lead the list, the end plus one equals their count
// plus the size of `chosen_`.
bool InstallmentChoice::tap(int index) {
  if (index < 0 || index >= static_cast<int>(installments_.size())) return false;
  const auto& installment = installments_[static_cast<std::size_t>(index)];
  // This must stand before the end-of-run test below, or a tap on the last locked plan would move
  // the end back over it.
  if (isLocked(installment)) return false;
  if (index == lastChosen_ + 1) {
    chosen_.push_back(installment);
    lastChosen_ = index;
    return true;
  }
  if (index == lastChosen_) {
    // pop_back on an empty vector is undefined, hence the test.
    if (!chosen_.empty()) chosen_.pop_back();
    lastChosen_ = index - 1;
    return true;
  }
  return false;
}

bool InstallmentChoice::isLocked(const InstallmentPlan& installment) { return numberIs(installment.insCanselect, 0); }
bool InstallmentChoice::isSelectable(const InstallmentPlan& installment) { return numberIs(installment.insCanselect, 1); }

ViewRef InstallmentCard::build(BuildContext&) const {
  // Locked plans lie within the run too but keep the plain look; the green check mark tells them
  // apart.
  const bool chosenLook = index <= lastChosenIndex && InstallmentChoice::isSelectable(installment);
  const bool locked = InstallmentChoice::isLocked(installment);
  const std::string price = Strings::rupeeSymbol({.currency = installment.currency}) +
                            platform::doubleToString(installment.insPrice.value_or(0));
  ViewRef validity = Row({.children = {Icon(IconData{0, "MaterialIcons", locked ? "check_circle" : "access_time"},
                                            {.size = 16, .color = locked ? Colors::green : Colors::grey}),
                                       SizedBox({.width = 4}), Text(textOrBlank(installment.insValidity) + " month validity")}});
  ViewRef card = Container(
      {.padding = EdgeInsets::all(12),
       .margin = EdgeInsets::symmetric(12, 5),
       .decoration = BoxDecoration{.color = chosenLook ? Color(0xFFE3E3E3) : Colors::white,
                                   .borderRadius = BorderRadius::circular(10),
                                   .border = Border::all(BorderSide{.color = chosenLook ? Color(AppColors::primaryColor) : Color(0xFFE0E0E0),
                                                                    .width = chosenLook ? 1.5 : 1})},
       .child = Column({.crossAxisAlignment = CrossAxisAlignment::start,
                        .mainAxisSize = MainAxisSize::min,
                        .children = {Text("Installment No " + textOrBlank(installment.insNo), {.style = TextStyle{.fontWeight = FontWeight::bold}}),
                                     SizedBox({.height = 4}),
                                     RichText(TextSpan{.children = {TextSpan{.text = "Price : ", .style = TextStyle{.color = Colors::grey}},
                                                                  TextSpan{.text = price}}}),
                                     SizedBox({.height = 4}), validity}})});
  // The key follows the place in the sorted list: the first card is "installment-0" whatever its
  // `ins_no`.
  return GestureDetector({.key = ValueKey<std::string>("installment-" + std::to_string(index)), .onTap = onTap, .child = card});
}

}  // namespace app
