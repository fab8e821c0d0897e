/*
 * Declares a bloc with two events, of which the coupon load has a coroutine of its own. The
 * network helper is the sole member, so the coupons of one course are not kept when another is
 * loaded.
 */
#pragma once

#include "app/api/network_helper.h"
#include "app/blocs/featured_discount_coupons/featured_discount_coupons_event.h"
#include "app/blocs/featured_discount_coupons/featured_discount_coupons_state.h"
#include "engine/bloc/bloc.h"
#include "engine/views/bloc_builder.h"
#include "engine/views/provider.h"

namespace app {

// The app-wide featured coupons of the course a strip loaded last; no loading state between.
class FeaturedDiscountCouponsBloc : public engine::Bloc<FeaturedDiscountCouponsEvent, FeaturedDiscountCouponsState> {
 public:
  explicit FeaturedDiscountCouponsBloc(NetworkHelper network);

 private:
  // Takes the event by value, so its texts stay valid for as long as the coroutine runs.
  engine::Future<void> _loadCoupons(LoadFeaturedCoupons event, engine::Emitter<FeaturedDiscountCouponsState>& emit);

  NetworkHelper network_;
};

}  // namespace app

ENGINE_BLOC_EXTERN(app::FeaturedDiscountCouponsEvent, app::FeaturedDiscountCouponsState);
ENGINE_BLOC_PROVIDER_EXTERN(app::FeaturedDiscountCouponsBloc);
ENGINE_BLOC_VIEWS_EXTERN(app::FeaturedDiscountCouponsBloc);
