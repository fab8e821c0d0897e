#pragma once

#include "app/api/network_helper.h"
#include "app/blocs/folder_level_courses/folder_level_courses_event.h"
#include "app/blocs/folder_level_courses/folder_level_courses_state.h"
#include "engine/bloc/bloc.h"
#include "engine/views/bloc_builder.h"
#include "engine/views/provider.h"

namespace app {

// The folder-level catalogue's lists: a folder's content, the folder above one, the free
// courses, one exam category's courses, and one course by id. The app-wide instance serves every
// list screen; a course-by-id screen makes its own.
class FolderLevelCoursesBloc : public engine::Bloc<FolderLevelCoursesEvent, FolderLevelCoursesState> {
 public:
  explicit FolderLevelCoursesBloc(NetworkHelper network);

 private:
  using Courses = std::vector<models::AllCourseData>;
  using Request = engine::Future<Courses> (NetworkHelper::*)(models::Json);
  engine::Future<void> loadList(Request request, FolderQuery query, CourseRequestTag tag, bool parentLookup,
                                engine::Emitter<FolderLevelCoursesState>& emit);

  NetworkHelper network_;
};

}  // namespace app

ENGINE_BLOC_EXTERN(app::FolderLevelCoursesEvent, app::FolderLevelCoursesState);
ENGINE_BLOC_PROVIDER_EXTERN(app::FolderLevelCoursesBloc);
ENGINE_BLOC_VIEWS_EXTERN(app::FolderLevelCoursesBloc);
