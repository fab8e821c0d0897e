#pragma once

#include "app/api/network_helper.h"
#include "app/blocs/linked_courses/linked_courses_event.h"
#include "app/blocs/linked_courses/linked_courses_state.h"
#include "engine/bloc/bloc.h"
#include "engine/views/bloc_builder.h"
#include "engine/views/provider.h"

namespace app {

// The app-wide list of courses that partner institutes run for this one.
class LinkedCoursesBloc : public engine::Bloc<LinkedCoursesEvent, LinkedCoursesState> {
 public:
  explicit LinkedCoursesBloc(NetworkHelper network);

 private:
  NetworkHelper network_;
};

}  // namespace app

ENGINE_BLOC_EXTERN(app::LinkedCoursesEvent, app::LinkedCoursesState);
ENGINE_BLOC_PROVIDER_EXTERN(app::LinkedCoursesBloc);
ENGINE_BLOC_VIEWS_EXTERN(app::LinkedCoursesBloc);
