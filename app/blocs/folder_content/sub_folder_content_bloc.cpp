/*
 * Compiles the shared content-list base for the sub-folder types and adds two events to it. The
 * watch-history reload works on the base's kept items and history, so it depends on an earlier
 * load having filled them.
 */
#include "app/blocs/folder_content/sub_folder_content_bloc.h"

#include "app/blocs/folder_content/folder_content_bloc_base_impl.h"

namespace app {

template class FolderContentBlocBase<SubFolderContentNames>;

using engine::Emitter;
using engine::Future;

SubFolderContentBloc::SubFolderContentBloc(NetworkHelper network) : FolderContentBlocBase(std::move(network)) {
  on<ReloadWatchHistory>([this](ReloadWatchHistory, Emitter<SubFolderContentState>& emit) -> Future<void> {
    // firstCourseId needs an item; with none kept, the event ends without a state.
    if (items_.empty()) co_return;
    try {
      // A failed read throws before the assignment, so the old history stays. A successful one is
      // kept and goes out with later pages too.
      history_ = co_await storage::LocalRepo::getPlayedVideos(firstCourseId());
      emit(SubFolderContentLoaded{kept()});
    } catch (...) {
      emit(SubFolderContentError{"Failed to reload watch history: " + errorText(std::current_exception())});
    }
  });
  // Nothing in the app sends it.
  on<OnBackButtonContentFolderEvent>([](OnBackButtonContentFolderEvent, Emitter<SubFolderContentState>& emit) -> Future<void> {
    emit(SubFolderContentLoading{});
    emit(SubFolderContentError{""});
    co_return;
  });
}

}  // namespace app

ENGINE_BLOC_INSTANTIATE(app::SubFolderContentEvent, app::SubFolderContentState);
ENGINE_BLOC_PROVIDER_INSTANTIATE(app::SubFolderContentBloc);
ENGINE_BLOC_VIEWS_INSTANTIATE(app::SubFolderContentBloc);
