/*
 * Draws a strip of discount coupons for a course and turns a tap on "Apply" into a purchase. The
 * strip's state asks the bloc for the course's coupons once, when it is set up, and lays out a
 * card for each one in the loaded state. A card knows only its coupon and a callback. The state
 * behind that callback stores the picked coupon under the course id and then starts the purchase,
 * which is handed the course but not the coupon.
 */
#include "app/screens/course_purchase/featured_discount_coupons.h"

#include "app/blocs/featured_discount_coupons/featured_discount_coupons_bloc.h"
#include "app/helpers/blank_text.h"
#include "app/helpers/course_purchase_helper.h"
#include "app/helpers/date_helpers.h"
#include "app/models/catalogue/carried_value.h"
#include "app/storage/local_repo.h"
#include "engine/views/bloc_builder.h"
#include "engine/widgets/widgets.h"

using namespace engine;

namespace app {

using models::textOrBlank;

namespace {

class CouponStripState final : public State<FeaturedDiscountCoupons> {
 public:
  // Outside the app's root (a page shown alone) there are no coupons to show.
  void initState() override {
    const auto& course = view().course;
    bloc_ = context().maybeRead<FeaturedDiscountCouponsBloc>();
    if (bloc_) bloc_->add(LoadFeaturedCoupons{textOrBlank(course.id), textOrBlank(course.folderWiseCourse)});
  }

  ViewRef build(BuildContext&) override {
    if (!bloc_) return SizedBox::shrink();
    return BlocBuilder<FeaturedDiscountCouponsBloc>([this](BuildContext&, const FeaturedDiscountCouponsState& state) -> ViewRef {
      const auto* loaded = std::get_if<DiscountCouponLoaded>(&state);
      // Any state but the loaded one takes no room, so the page around the strip shows no spinner
      // or error for coupons.
      if (!loaded) return SizedBox::shrink();
      Views cards;
      for (const auto& coupon : loaded->coupons) {
        // The gap goes in before each card but the first: three coupons give five children.
        if (!cards.empty()) cards.push_back(SizedBox({.width = 10}));
        // The callback returns nothing and cannot wait for the coroutine, so the future is
        // detached to run on by itself.
        cards.push_back(std::make_shared<CouponItem>(coupon, [this](const models::DiscountDataModel& picked) { apply(picked).detach(); }));
      }
      // A horizontal list needs a height from outside, and the course page puts this strip in a
      // scrolling column, which sets none.
      return SizedBox({.height = 140,
                       .child = ListView(std::move(cards), {.key = ValueKey<std::string>("featured-coupons"), .scrollDirection = Axis::horizontal})});
    }, {.bloc = bloc_});
  }

 private:
  // The purchase starts only once the coupon is stored, for the sheet to find it.
  Future<void> apply(models::DiscountDataModel coupon) {
    // Copied before the wait, so that the storing and the purchase use the same course even if the
    // view is replaced meanwhile. The coupon is a value parameter for a like reason: the card's
    // reference need not outlast the wait.
    const models::AllCourseData course = view().course;
    co_await storage::LocalRepo::setAppliedCoupon(textOrBlank(course.id), std::move(coupon));
    // The page may close during the storing, and its context is then not to be used. The coupon
    // stays stored.
    if (!mounted()) co_return;
    CoursePurchaseHelper().startPurchase(context(), course);
  }

  FeaturedDiscountCouponsBloc* bloc_ = nullptr;
};

}  // namespace

// A percentage goes before a flat price. After trimming, only a blank text or exactly "0" means no
// percentage, so " 0 " with a flat price of 200 gives "₹200 off".
std::string CouponItem::discountText(const models::DiscountDataModel& coupon) {
  const std::string percent = trimmed(textOrBlank(coupon.percentOff));
  if (!percent.empty() && percent != "0") return percent + "% off";
  return "₹" + textOrBlank(coupon.flatPrice) + " off";
}

ViewRef CouponItem::build(BuildContext&) const {
  // The tap handler outlives this build, so it holds copies and not the view's members.
  const models::DiscountDataModel shown = coupon;
  const auto apply = onApply;
  ViewRef top = Row({.mainAxisAlignment = MainAxisAlignment::spaceBetween,
                     .children = {Text(discountText(shown), {.style = TextStyle{.color = Colors::black, .fontSize = 20, .fontWeight = FontWeight::bold}}),
                                  GestureDetector({.key = ValueKey<std::string>("apply-coupon-" + textOrBlank(shown.couponCode)),
                                                   .onTap = [apply, shown] {
                                                     // Calling an empty std::function throws, so a card
                                                     // without a handler ignores the tap.
                                                     if (apply) apply(shown);
                                                   },
                                                   .child = Text("Apply", {.style = TextStyle{.color = Color(0xFF1565C0), .fontWeight = FontWeight::bold}})})}});
  ViewRef code = Container({.padding = EdgeInsets::symmetric(8, 4),
                            .decoration = BoxDecoration{.color = Color(0xFFEEEEEE), .borderRadius = BorderRadius::circular(6)},
                            .child = Text(textOrBlank(shown.couponCode))});
  // The fixed width gives the top row room to push the discount and "Apply" apart.
  return Container({.width = 350,
                    .padding = EdgeInsets::all(12),
                    .decoration = BoxDecoration{.color = Colors::white,
                                                .borderRadius = BorderRadius::circular(10),
                                                .border = Border::all(BorderSide{.color = Color(0xFFBDBDBD), .width = 1})},
                    .child = Column({.crossAxisAlignment = CrossAxisAlignment::start,
                                     .mainAxisSize = MainAxisSize::min,
                                     .children = {top, SizedBox({.height = 8}), code, SizedBox({.height = 8}),
                                                  Text("Coupon Expires on: " + UIHelper::getFormattedDate(shown.expiryDate, "dd MMM yyyy"),
                                                       {.style = TextStyle{.color = Colors::grey}, .maxLines = 2, .overflow = TextOverflow::ellipsis})}})});
}

std::unique_ptr<StateBase> FeaturedDiscountCoupons::createState() const { return std::make_unique<CouponStripState>(); }

}  // namespace app
