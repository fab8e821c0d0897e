/*
 * Posts a student's rating and text under the stored user id and reports the post as loading,
 * submitted or failed. The result of the call is not used: success means that it returned without
 * throwing.
 */
#include "app/blocs/testimonial/testimonial_bloc.h"

#include <fmt/format.h>

#include "app/helpers/error_text.h"
#include "app/models/json.h"
#include "app/storage/local_repo.h"

namespace app {

using engine::Emitter;
using engine::Future;

TestimonialBloc::TestimonialBloc(NetworkHelper network) : Bloc(TestimonialInitialState{}), network_(std::move(network)) {
  on<AddTestimonialEvent>(
      [this](AddTestimonialEvent event, Emitter<TestimonialState>& emit) { return _submitTestimonials(std::move(event), emit); });
}

Future<void> TestimonialBloc::_submitTestimonials(AddTestimonialEvent event, Emitter<TestimonialState>& emit) {
  emit(TestimonialLoading{});
  try {
    const std::string userId = co_await storage::LocalRepo().getUserId();
    // The rating goes out as text with one decimal, so 4 becomes "4.0" and an unset rating "0.0".
    models::Json body = {{"user_id", userId}, {"rating", fmt::format("{:.1f}", event.rating)}, {"testimonial", event.testimonial}};
    co_await network_.addTestimonials(std::move(body));
    emit(TestimonialSubmittedState{});
  } catch (...) {
    emit(TestimonialFailedState{errorText(std::current_exception())});
  }
}

}  // namespace app

ENGINE_BLOC_INSTANTIATE(app::TestimonialEvent, app::TestimonialState);
ENGINE_BLOC_PROVIDER_INSTANTIATE(app::TestimonialBloc);
ENGINE_BLOC_VIEWS_INSTANTIATE(app::TestimonialBloc);
