#pragma once

#include "app/api/network_helper.h"
#include "app/blocs/purchased_course/purchased_course_event.h"
#include "app/blocs/purchased_course/purchased_course_state.h"
#include "engine/bloc/bloc.h"
#include "engine/views/bloc_builder.h"
#include "engine/views/provider.h"

namespace app {

// Loads every section of a bought classic course. One app-wide instance serves the live tabs and
// the course's test series (each reacts only to its own states); the subject, topic and
// recorded screens each make their own.
class PurchasedCourseBloc : public engine::Bloc<PurchasedCourseEvent, PurchasedCourseState> {
 public:
  explicit PurchasedCourseBloc(NetworkHelper network);

 private:
  engine::Future<void> loadLiveUpcoming(LoadCourseLiveUpcoming event, engine::Emitter<PurchasedCourseState>& emit);

  NetworkHelper network_;
};

}  // namespace app

ENGINE_BLOC_EXTERN(app::PurchasedCourseEvent, app::PurchasedCourseState);
ENGINE_BLOC_PROVIDER_EXTERN(app::PurchasedCourseBloc);
ENGINE_BLOC_VIEWS_EXTERN(app::PurchasedCourseBloc);
