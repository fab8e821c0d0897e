/*
 * Fetches the discount coupons of a course and reports them as loaded, none or an error. No state
 * is sent before the reply, so the previous one stands while the request runs. The second event
 * needs no network and leads straight to the error state.
 */
#include "app/blocs/featured_discount_coupons/featured_discount_coupons_bloc.h"

#include "app/models/json.h"

namespace app {

using engine::Emitter;
using engine::Future;

FeaturedDiscountCouponsBloc::FeaturedDiscountCouponsBloc(NetworkHelper network)
    : Bloc(DiscountCouponInitialState{}), network_(std::move(network)) {
  on<LoadFeaturedCoupons>([this](LoadFeaturedCoupons event, Emitter<FeaturedDiscountCouponsState>& emit) {
    return _loadCoupons(std::move(event), emit);
  });
  on<FetchFeaturedCoupon>([](FetchFeaturedCoupon, Emitter<FeaturedDiscountCouponsState>& emit) -> Future<void> {
    emit(DiscountCouponError{});
    // Makes this lambda a coroutine, as nothing in it is awaited.
    co_return;
  });
}

Future<void> FeaturedDiscountCouponsBloc::_loadCoupons(LoadFeaturedCoupons event, Emitter<FeaturedDiscountCouponsState>& emit) {
  try {
    // Both values go out as texts, the folder flag just as the event holds it.
    models::Json queries{{"courseid", event.courseId}, {"folder_wise_course", event.folderWiseCourse}};
    auto coupons = co_await network_.getDiscountCoupon(std::move(queries));
    if (coupons.empty())
      emit(NoDiscountCoupons{});
    else
      emit(DiscountCouponLoaded{std::move(coupons)});
  } catch (...) {
    // The state has no field for a cause, so the exception is dropped here.
    emit(DiscountCouponError{});
  }
}

}  // namespace app

ENGINE_BLOC_INSTANTIATE(app::FeaturedDiscountCouponsEvent, app::FeaturedDiscountCouponsState);
ENGINE_BLOC_PROVIDER_INSTANTIATE(app::FeaturedDiscountCouponsBloc);
ENGINE_BLOC_VIEWS_INSTANTIATE(app::FeaturedDiscountCouponsBloc);
