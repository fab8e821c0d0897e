#pragma once

#include "app/api/network_helper.h"
#include "app/blocs/testimonial/testimonial_event.h"
#include "app/blocs/testimonial/testimonial_state.h"
#include "engine/bloc/bloc.h"
#include "engine/views/bloc_builder.h"
#include "engine/views/provider.h"

namespace app {

// The app-wide bloc that posts a student's testimonial; every post starts again with Loading.
class TestimonialBloc : public engine::Bloc<TestimonialEvent, TestimonialState> {
 public:
  explicit TestimonialBloc(NetworkHelper network);

 private:
  engine::Future<void> _submitTestimonials(AddTestimonialEvent event, engine::Emitter<TestimonialState>& emit);

  NetworkHelper network_;
};

}  // namespace app

ENGINE_BLOC_EXTERN(app::TestimonialEvent, app::TestimonialState);
ENGINE_BLOC_PROVIDER_EXTERN(app::TestimonialBloc);
ENGINE_BLOC_VIEWS_EXTERN(app::TestimonialBloc);
