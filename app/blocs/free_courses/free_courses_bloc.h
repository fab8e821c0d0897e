#pragma once

#include "app/api/network_helper.h"
#include "app/blocs/free_courses/free_courses_event.h"
#include "app/blocs/free_courses/free_courses_state.h"
#include "engine/bloc/bloc.h"
#include "engine/views/bloc_builder.h"
#include "engine/views/provider.h"

namespace app {

// The free-course catalogue's exams, an exam's subjects and its live and upcoming classes. One
// instance is app-wide (the live tabs); the exam list and the subjects tab make their own.
class FreeCoursesBloc : public engine::Bloc<FreeCoursesEvent, FreeCoursesState> {
 public:
  explicit FreeCoursesBloc(NetworkHelper network);

 private:
  NetworkHelper network_;
};

}  // namespace app

ENGINE_BLOC_EXTERN(app::FreeCoursesEvent, app::FreeCoursesState);
ENGINE_BLOC_PROVIDER_EXTERN(app::FreeCoursesBloc);
ENGINE_BLOC_VIEWS_EXTERN(app::FreeCoursesBloc);
