#pragma once

#include "app/api/network_helper.h"
#include "app/blocs/folder_course_content/folder_course_content_event.h"
#include "app/blocs/folder_course_content/folder_course_content_state.h"
#include "engine/bloc/bloc.h"
#include "engine/views/bloc_builder.h"
#include "engine/views/provider.h"

namespace app {

struct ConfigurationModel;

// Works out which tabs a folder course's page shows, in which order and under which labels. One
// app-wide instance; it holds the tab set of the course loaded last.
class FolderCourseContentBloc : public engine::Bloc<FolderCourseContentEvent, FolderCourseContentState> {
 public:
  explicit FolderCourseContentBloc(NetworkHelper network);

  // The tabs of `course` by its switches, purchase, VOD entries and the stored configuration
  // (none when there is none). Fails when a label needs the configuration and there is none.
  static std::vector<FolderCourseTab> tabsOf(const models::AllCourseData& course, bool hideOverview,
                                             const ConfigurationModel* configuration);

 private:
  NetworkHelper network_;
};

}  // namespace app

ENGINE_BLOC_EXTERN(app::FolderCourseContentEvent, app::FolderCourseContentState);
ENGINE_BLOC_PROVIDER_EXTERN(app::FolderCourseContentBloc);
ENGINE_BLOC_VIEWS_EXTERN(app::FolderCourseContentBloc);
