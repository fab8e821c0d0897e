#pragma once

#include "app/api/network_helper.h"
#include "app/blocs/sub_folder_courses/sub_folder_courses_event.h"
#include "app/blocs/sub_folder_courses/sub_folder_courses_state.h"
#include "engine/bloc/bloc.h"
#include "engine/views/bloc_builder.h"
#include "engine/views/provider.h"

namespace app {

// The courses bundled in a combo course, for the signed-in student. One app-wide instance.
class SubFolderCoursesBloc : public engine::Bloc<SubFolderCoursesEvent, SubFolderCoursesState> {
 public:
  explicit SubFolderCoursesBloc(NetworkHelper network);

 private:
  NetworkHelper network_;
};

}  // namespace app

ENGINE_BLOC_EXTERN(app::SubFolderCoursesEvent, app::SubFolderCoursesState);
ENGINE_BLOC_PROVIDER_EXTERN(app::SubFolderCoursesBloc);
ENGINE_BLOC_VIEWS_EXTERN(app::SubFolderCoursesBloc);
