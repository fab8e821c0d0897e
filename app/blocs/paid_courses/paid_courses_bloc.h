#pragma once

#include "app/api/network_helper.h"
#include "app/blocs/paid_courses/paid_courses_event.h"
#include "app/blocs/paid_courses/paid_courses_state.h"
#include "engine/bloc/bloc.h"
#include "engine/views/bloc_builder.h"
#include "engine/views/provider.h"

namespace app {

// The app-wide bloc of the classic catalogue: the full list, the student's courses, their stored
// copies, an exam's sub-categories and single courses. Every classic list talks to the one
// instance; each reacts only to the states meant for it.
class PaidCoursesBloc : public engine::Bloc<PaidCoursesEvent, PaidCoursesState> {
 public:
  explicit PaidCoursesBloc(NetworkHelper network);

 private:
  engine::Future<void> loadSubCategories(models::Json query, engine::Emitter<PaidCoursesState>& emit);

  NetworkHelper network_;
  // How many network loads of the student's courses have answered, success or failure.
  int myCoursesAnswers_ = 0;
};

}  // namespace app

ENGINE_BLOC_EXTERN(app::PaidCoursesEvent, app::PaidCoursesState);
ENGINE_BLOC_PROVIDER_EXTERN(app::PaidCoursesBloc);
ENGINE_BLOC_VIEWS_EXTERN(app::PaidCoursesBloc);
