/*
 * Builds a four-tab page in which the same folder list is shown under different content filters.
 * One lambda makes each tab, wrapping the list in its own provider so that the tabs do not share
 * loading state.
 */
#include "app/screens/quintaveo/quintaveo_sub_folder_content_screen.h"

#include "app/blocs/folder_content/sub_folder_content_bloc.h"
#include "app/screens/folder_courses/folder_content_screens.h"
#include "app/ui/tab_layout/tab_layout.h"
#include "engine/views/provider.h"

namespace app {

engine::ViewRef QuintaveoSubFolderContentScreen::build(engine::BuildContext&) const {
  auto tab = [this](std::optional<FolderContentType> type) -> engine::ViewRef {
    // A bloc per tab keeps one filter's results from replacing another's. No type means no filter,
    // and the inner app bar is off.
    return engine::BlocProvider<SubFolderContentBloc>(
        {.create = [](engine::BuildContext&) { return std::make_shared<SubFolderContentBloc>(NetworkHelper()); },
         .child = std::make_shared<SubFolderContentScreen>(
             SubFolderContentOptions{.showAppBar = false, .folderId = folderId, .courseId = courseId, .course = course, .type = type})});
  };
  return TabLayout({.tabs = {{"All", tab(std::nullopt)},
                             {"Lectures", tab(FolderContentType::video)},
                             {"Notes", tab(FolderContentType::pdf)},
                             {"Tests", tab(FolderContentType::test)}},
                    .initialIndex = 0});
}

}  // namespace app
