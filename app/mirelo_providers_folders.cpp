/*
 * Gives the folder blocs' providers their one point of instantiation, keeping these bloc headers
 * out of mirelo.cpp.
 */
#include "app/blocs/folder_content/folder_initial_content_bloc.h"
#include "app/blocs/folder_content/sub_folder_content_bloc.h"
#include "app/blocs/folder_course_content/folder_course_content_bloc.h"
#include "app/blocs/folder_level_courses/folder_level_courses_bloc.h"
#include "app/blocs/sub_folder_courses/sub_folder_courses_bloc.h"
#include "app/mirelo_providers_impl.h"

namespace app {

// The folder courses' app-wide blocs: levels, contents and sub-folders.
template engine::ViewRef appWide<FolderLevelCoursesBloc>(NetworkHelper);
template engine::ViewRef appWide<FolderCourseContentBloc>(NetworkHelper);
template engine::ViewRef appWide<SubFolderContentBloc>(NetworkHelper);
template engine::ViewRef appWide<FolderInitialContentBloc>(NetworkHelper);
// A further bloc needs its header, a line like this, and both a forward declaration and a list
// entry in mirelo.cpp.
template engine::ViewRef appWide<SubFolderCoursesBloc>(NetworkHelper);

}  // namespace app
