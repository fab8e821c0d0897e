#pragma once

#include "app/api/network_helper.h"
#include "app/blocs/free_course_subject/free_course_subject_event.h"
#include "app/blocs/free_course_subject/free_course_subject_state.h"
#include "engine/bloc/bloc.h"
#include "engine/views/bloc_builder.h"
#include "engine/views/provider.h"

namespace app {

// A free subject's chapters and a chapter's items; each page that shows them makes its own.
class FreeCourseSubjectBloc : public engine::Bloc<FreeCourseSubjectEvent, FreeCourseSubjectState> {
 public:
  explicit FreeCourseSubjectBloc(NetworkHelper network);

 private:
  NetworkHelper network_;
};

}  // namespace app

ENGINE_BLOC_EXTERN(app::FreeCourseSubjectEvent, app::FreeCourseSubjectState);
ENGINE_BLOC_PROVIDER_EXTERN(app::FreeCourseSubjectBloc);
ENGINE_BLOC_VIEWS_EXTERN(app::FreeCourseSubjectBloc);
